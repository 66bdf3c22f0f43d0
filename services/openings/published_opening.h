#pragma once
// One booking link published from this installation, as the preference
// "openings.published" keeps it: a JSON array of these records, in the order
// they were published, stored as a data value.

#include <QJsonValue>
#include <QList>
#include <QString>

#include "rules/core/json.h"

struct PublishedOpening {
  QString id;  // the identifier the backend gave the link
  QString title;
  qint64 durationMin = 0;

  bool operator==(const PublishedOpening&) const = default;
};

QJsonValue toJson(const PublishedOpening& opening);
template <>
PublishedOpening fromJson<PublishedOpening>(const QJsonValue& value, const QString& path);

namespace PublishedOpenings {

// The preference's bytes; throws DecodingError unless they are a JSON array
// of records.
QList<PublishedOpening> decode(const QByteArray& bytes);
QByteArray encode(const QList<PublishedOpening>& openings);

}  // namespace PublishedOpenings
