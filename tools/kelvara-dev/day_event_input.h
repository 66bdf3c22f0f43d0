#pragma once
// DayEvent as the developer tool reads it: a JSON object keyed by the record's
// field names, instants as ISO 8601 with an offset, optionals may be absent.

#include <QJsonValue>
#include <QString>

#include "rules/quest/day_event.h"

namespace kelvara_dev {

// Throws DecodingError naming the key.
DayEvent dayEventFromJson(const QJsonValue& value, const QString& path);

}  // namespace kelvara_dev
