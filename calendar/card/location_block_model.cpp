/*
 * Works out where a place is and, if the quest is still ahead, how long the drive there takes, in
 * a single coroutine launched by start(). Results go out step by step: changed() follows the
 * coordinate and again the travel label, and done() closes the run on each path where the model
 * still exists. The model may be destroyed during a wait, so a guarded pointer is checked after
 * each co_await before a member is touched. directions() uses none of this state and builds its
 * URL from its arguments alone.
 */
#include "calendar/card/location_block_model.h"

#include <QPointer>

#include "rules/calendar/travel_time.h"
#include "services/http/http_address.h"
#include "services/places/place_service_http.h"

LocationBlockModel::LocationBlockModel(LocationService& location, DrivingRoutes& routes,
                                       LocationBlockInputs inputs, std::function<QDateTime()> now,
                                       QTimeZone zone, QObject* parent)
    : QObject(parent),
      location_(location),
      routes_(routes),
      inputs_(std::move(inputs)),
      now_(std::move(now)),
      zone_(std::move(zone)) {}

void LocationBlockModel::start() {
  if (started_) return;
  started_ = true;
  resolve();
}

void LocationBlockModel::finish() {
  done_ = true;
  emit done();
}

QCoro::Task<> LocationBlockModel::resolve() {
  QPointer<LocationBlockModel> self(this);
  std::optional<GeoCoordinate> where = inputs_.geo;
  if (where && !where->isValid()) where.reset();
  // The geocoder is the fallback: a valid GEO skips it, and an invalid one has just been dropped,
  // so the text decides.
  if (!where) {
    LocationService& location = location_;
    QString text = inputs_.place;
    const std::optional<Place> place = co_await location.resolve(std::move(text), std::nullopt);
    if (!self) co_return;
    if (place) where = place->coordinate();
  }
  // Without a coordinate there is nothing to drive to, so the run ends with done() and no
  // changed().
  if (!where) co_return finish();
  coordinate_ = where;
  emit changed();

  // A quest under way or over needs no drive; without the permission the
  // position is never asked for here.
  if (inputs_.start <= now_() || location_.authorization() != LocationAuthorization::authorizedAlways)
    co_return finish();
  LocationService& location = location_;
  const std::optional<GeoCoordinate> from = co_await location.currentLocation();
  if (!self) co_return;
  if (!from) co_return finish();
  DrivingRoutes& routes = routes_;
  const std::optional<double> seconds = co_await routes.duration(*from, *where);
  if (!self) co_return;
  // With no duration, or a duration that yields no label, the coordinate stays and the run still
  // ends below.
  if (seconds) {
    if (std::optional<QString> line = TravelTime::label(inputs_.start, *seconds, zone_)) {
      travelLabel_ = std::move(line);
      emit changed();
    }
  }
  finish();
}

std::optional<QUrl> LocationBlockModel::directions(const QString& base,
                                                   std::optional<GeoCoordinate> coordinate,
                                                   const QString& place) {
  QUrl url(base.trimmed(), QUrl::StrictMode);
  // A base that already has a query is refused, because setQuery() below would replace it.
  if (!HttpAddress::isAllowed(url) || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
    return std::nullopt;
  QList<std::pair<QString, QString>> items{{QStringLiteral("engine"), QStringLiteral("fossgis_osrm_car")}};
  if (coordinate && coordinate->isValid()) {
    // Nothing stands before the semicolon, so the route has an end but no start: 48.8443 and
    // 2.3735 give ";48.8443,2.3735".
    items.append({QStringLiteral("route"), u';' + PlaceServiceHttp::degrees(coordinate->latitude) + u',' +
                                               PlaceServiceHttp::degrees(coordinate->longitude)});
  }
  items.append({QStringLiteral("to"), place});
  url.setQuery(PlaceServiceHttp::query(items), QUrl::StrictMode);
  return url;
}
