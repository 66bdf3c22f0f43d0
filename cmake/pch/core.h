// Precompiled into every library, test and tool target: the standard library
// and the Qt Core headers that the rules' common headers (rules/core) and most
// files include. Qt Core only, so that precompiling never drags Qt Gui or
// Widgets into the rules. The project's own headers stay out: editing one would
// rebuild every target, and the rules' generic toString, met before <QTest>,
// makes QTest's own overloads ambiguous.
// A file still includes what it uses: a build with -DKELVARA_PCH=OFF checks it.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <QVariant>

// Where a test program finds its data and the programs it runs: its
// definitions come from kelvara_path_define (cmake/KelvaraModule.cmake).
namespace KelvaraPaths {
QString inSource(const char* relative);
QString inBuild(const char* relative);
}  // namespace KelvaraPaths
