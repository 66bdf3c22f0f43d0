#include "rules/calendar/photon_features.h"

#include "rules/core/json.h"

namespace PhotonFeatures {

namespace {

std::optional<GeoCoordinate> point(const Json::Reader& geometry) {
  if (geometry.optString(QStringLiteral("type")) != QStringLiteral("Point")) return std::nullopt;
  const QList<double> numbers = geometry.list(
      QStringLiteral("coordinates"), [](const QJsonValue& v, const QString& p) { return Json::toDouble(v, p); });
  if (numbers.size() < 2) return std::nullopt;
  const GeoCoordinate coordinate{numbers.at(1), numbers.at(0)};
  if (!coordinate.isValid()) return std::nullopt;
  return coordinate;
}

}  // namespace

PlaceMark read(const QJsonValue& feature, const QString& path) {
  const Json::Reader r(feature, path);
  PlaceMark mark;
  if (r.has(QStringLiteral("properties"))) {
    const Json::Reader p(r.value(QStringLiteral("properties")), r.pathOf(QStringLiteral("properties")));
    mark.name = p.optString(QStringLiteral("name"));
    mark.houseNumber = p.optString(QStringLiteral("housenumber"));
    mark.street = p.optString(QStringLiteral("street"));
    mark.locality = p.optString(QStringLiteral("city"));
    mark.administrativeArea = p.optString(QStringLiteral("state"));
    mark.country = p.optString(QStringLiteral("country"));
  }
  if (r.has(QStringLiteral("geometry"))) {
    mark.coordinate = point(Json::Reader(r.value(QStringLiteral("geometry")), r.pathOf(QStringLiteral("geometry"))));
  }
  return mark;
}

QList<PlaceMark> readAnswer(const QByteArray& body) {
  const Json::Reader answer(Json::parse(body), QString());
  return answer.list(QStringLiteral("features"), [](const QJsonValue& v, const QString& p) { return read(v, p); });
}

}  // namespace PhotonFeatures
