/*
 * Builds the search address from the base and the query, fetches it and hands the body to the
 * feature reader. A base that cannot be used ends the search before anything is sent.
 */
#include "services/places/photon_geocoder.h"

#include "rules/calendar/photon_features.h"
#include "rules/core/json.h"
#include "services/places/place_service_http.h"

std::optional<QUrl> PhotonGeocoder::address(const QString& base, const GeocoderQuery& query) {
  std::optional<QUrl> url = PlaceServiceHttp::reachable(base);
  if (!url) return std::nullopt;
  url->setPath(url->path() + QStringLiteral("/api"));
  QList<std::pair<QString, QString>> items{{QStringLiteral("q"), query.text},
                                           {QStringLiteral("limit"), QString::number(query.limit)},
                                           {QStringLiteral("lang"), query.language}};
  // The two coordinates are added together or not at all.
  if (query.near) {
    items.append({QStringLiteral("lat"), PlaceServiceHttp::degrees(query.near->latitude)});
    items.append({QStringLiteral("lon"), PlaceServiceHttp::degrees(query.near->longitude)});
  }
  // The items are already percent-encoded, so strict mode takes them as they stand instead of
  // correcting them.
  url->setQuery(PlaceServiceHttp::query(items), QUrl::StrictMode);
  return url;
}

QCoro::Task<std::optional<QList<PlaceMark>>> PhotonGeocoder::search(GeocoderQuery query, std::stop_token stop) {
  const std::optional<QUrl> url = address(
      PlaceServiceHttp::configured(preferences_, QLatin1String(kPreference), QLatin1String(kDefault)), query);
  if (!url) co_return std::nullopt;
  const std::optional<HttpAnswer> answer = co_await PlaceServiceHttp::get(transport_, *url, stop);
  if (!answer) co_return std::nullopt;
  // The reader throws on a malformed body, while the geocoder's interface promises never to throw,
  // so the error ends here as an absent result.
  try {
    co_return PhotonFeatures::readAnswer(answer->body);
  } catch (const DecodingError&) {
    co_return std::nullopt;
  }
}
