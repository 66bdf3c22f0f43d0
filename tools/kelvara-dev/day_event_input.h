#pragma once
// DayEvent as the developer tool reads it: a JSON object keyed by the record's
// field names, instants as ISO 8601 with an offset, optionals may be absent.

#include <QJsonValue>
#include <QString>

#include "rules/core/instant.h"
#include "rules/quest/day_event.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {

// Throws DecodingError naming the key.
DayEvent dayEventFromJson(const QJsonValue& value, const QString& path);
// One DayEvent per non-empty line of standard input; errors name the line.
QList<DayEvent> dayEventLines(const Invocation& call);
// A JSON array of strings.
QStringList stringList(const QJsonValue& value, const QString& path);
// An ISO 8601 date-time with an offset, as a JSON string.
Instant instantFromIso(const QJsonValue& value, const QString& path);

}  // namespace kelvara_dev
