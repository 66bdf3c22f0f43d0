// Precompiled into every library, test and tool target: the standard library
// and the Qt Core headers that most files include. Qt Core only, so that
// precompiling never drags Qt Gui or Widgets into the rules. The rules' own
// most included headers follow it (rules.h), after <QTest> for the tests.
// A file still includes what it uses: a build with -DKELVARA_PCH=OFF checks it.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <QBitArray>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimeZone>
#include <QUrl>
#include <QVariant>

// Where a test program finds its data and the programs it runs: its
// definitions come from kelvara_path_define (cmake/KelvaraModule.cmake).
namespace KelvaraPaths {
QString inSource(const char* relative);
QString inBuild(const char* relative);
}  // namespace KelvaraPaths
