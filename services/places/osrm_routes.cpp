/*
 * Turns two points into a route request and its answer into seconds. The preference is read anew
 * for each request, so a changed service applies from the next one.
 */
#include "services/places/osrm_routes.h"

#include <cmath>

#include "rules/core/json.h"
#include "services/places/place_service_http.h"

namespace {

// Longitude comes first here: latitude 48.85 and longitude 2.35 give "2.35,48.85".
QString point(GeoCoordinate c) {
  return PlaceServiceHttp::degrees(c.longitude) + u',' + PlaceServiceHttp::degrees(c.latitude);
}

}  // namespace

std::optional<QUrl> OsrmRoutes::address(const QString& base, GeoCoordinate from, GeoCoordinate to) {
  std::optional<QUrl> url = PlaceServiceHttp::reachable(base);
  if (!url || !from.isValid() || !to.isValid()) return std::nullopt;
  // The base's path has already lost its trailing slashes, so a base ending in "/osrm/" gives
  // "/osrm/route/v1/driving/...".
  url->setPath(url->path() + QStringLiteral("/route/v1/driving/") + point(from) + u';' + point(to));
  url->setQuery(QStringLiteral("overview=false"));
  return url;
}

std::optional<double> OsrmRoutes::read(const QByteArray& body) {
  try {
    const Json::Reader answer(Json::parse(body), QString());
    if (answer.string(QStringLiteral("code")) != QLatin1String("Ok")) return std::nullopt;
    const QList<double> durations =
        answer.list(QStringLiteral("routes"), [](const QJsonValue& route, const QString& path) {
          return Json::Reader(route, path).number(QStringLiteral("duration"));
        });
    // Written as a negation so that NaN is refused too, which a test for "< 0" would let through;
    // a drive of 0 seconds is accepted.
    if (durations.isEmpty() || !(durations.first() >= 0)) return std::nullopt;
    return durations.first();
  } catch (const DecodingError&) {
    return std::nullopt;
  }
}

QCoro::Task<std::optional<double>> OsrmRoutes::duration(GeoCoordinate from, GeoCoordinate to) {
  const std::optional<QUrl> url = address(
      PlaceServiceHttp::configured(preferences_, QLatin1String(kPreference), QLatin1String(kDefault)), from, to);
  if (!url) co_return std::nullopt;
  const std::optional<HttpAnswer> answer = co_await PlaceServiceHttp::get(transport_, *url);
  if (!answer) co_return std::nullopt;
  co_return read(answer->body);
}
