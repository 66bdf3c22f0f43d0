#pragma once
// The values the preference and key-value stores hold: the kinds a desktop
// property list holds, kept exactly through a JSON file.
//
//   bool                        true / false
//   integer (qint64)            a JSON number without fraction
//   double                      {"$double": 2.5}
//   text (QString)              a JSON string
//   binary data (QByteArray)    {"$data": "<base64>"}
//   date (QDateTime, UTC, ms)   {"$date": "2025-03-30T01:30:00.000Z"}
//   list (QVariantList)         a JSON array of values
//   dictionary (QVariantMap)    a JSON object of values; {"$dict": {...}} when
//                               it has one key starting with "$" (so it cannot
//                               be taken for one of the tagged forms above)
//
// So a one-element list stays a list, 3 stays an integer and 3.0 a double.
// A JSON number with a fraction written by hand reads as a double.

#include <QByteArray>
#include <QJsonValue>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace StoredValue {

// The value in its stored form (every integer type becomes qint64, float a
// double, a QStringList or QVariantHash a QVariantList or QVariantMap, a date
// UTC), or nullopt when it cannot be stored: another type, a non-finite
// double, an invalid date, an unsigned integer beyond qint64.
std::optional<QVariant> normalized(const QVariant& value);

// Equality of stored values: same kind and same contents, where an integer
// and a double are compared as numbers.
bool equal(const QVariant& a, const QVariant& b);

QJsonValue toJson(const QVariant& normalizedValue);
QVariant fromJson(const QJsonValue& json, const QString& path);  // throws DecodingError

// A whole store: one JSON object keyed by the stores' keys.
QByteArray encodeFile(const QVariantMap& values);
QVariantMap decodeFile(const QByteArray& bytes);  // throws DecodingError

}  // namespace StoredValue
