/*
 * Turns published openings into JSON and back, with one pair of record converters that the list
 * functions apply to each element in order.
 */
#include "services/openings/published_opening.h"

QJsonValue toJson(const PublishedOpening& opening) {
  return Json::Writer()
      .set(QStringLiteral("id"), opening.id)
      .set(QStringLiteral("title"), opening.title)
      .set(QStringLiteral("durationMin"), opening.durationMin)
      .object();
}

template <>
PublishedOpening fromJson<PublishedOpening>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Members are filled by position, so the order must match the struct; swapping the two strings
  // would still compile.
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("title")),
          r.integer(QStringLiteral("durationMin"))};
}

namespace PublishedOpenings {

QList<PublishedOpening> decode(const QByteArray& bytes) {
  const QJsonArray array = Json::toArray(Json::parse(bytes), QString());
  QList<PublishedOpening> out;
  // The index goes into the path, so a decoding failure can name the bad record.
  for (qsizetype i = 0; i < array.size(); ++i)
    out.append(fromJson<PublishedOpening>(array.at(i), Json::indexPath(QString(), i)));
  return out;
}

QByteArray encode(const QList<PublishedOpening>& openings) {
  QJsonArray array;
  for (const PublishedOpening& opening : openings) array.append(toJson(opening));
  return Json::serialize(array);
}

}  // namespace PublishedOpenings
