/*
 * Answers location calls from fields a test sets, recording each call before any early return or
 * wait.
 */
#include "location/fake_location_service.h"

#include <QCoroSignal>

QCoro::Task<std::optional<GeoCoordinate>> FakeLocationService::currentLocation() {
  ++locationCalls;
  if (status != LocationAuthorization::authorizedAlways) co_return std::nullopt;
  co_return position;
}

QCoro::Task<std::optional<Place>> FakeLocationService::resolve(PlaceCompletion completion) {
  resolved.append(completion.title);
  // Records first, so a test sees the call while it is held. places is read after the wait and may
  // still be changed until release().
  if (holdResolves) co_await qCoro(this, &FakeLocationService::released);
  co_return places.contains(completion.title) ? std::optional<Place>(places.value(completion.title))
                                              : std::nullopt;
}

QCoro::Task<std::optional<Place>> FakeLocationService::resolve(QString query, std::optional<GeoCoordinate>) {
  resolved.append(query);
  co_return places.contains(query) ? std::optional<Place>(places.value(query)) : std::nullopt;
}
