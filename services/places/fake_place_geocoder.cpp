/*
 * Numbers searches by their place in `searches` and answers each at once or when the test releases
 * that number.
 */
#include "services/places/fake_place_geocoder.h"

#include <QCoroSignal>

QCoro::Task<std::optional<QList<PlaceMark>>> FakePlaceGeocoder::search(GeocoderQuery query, std::stop_token stop) {
  const qsizetype index = searches.size();
  searches.append({query, stop});
  if (!hold) co_return answer;
  // Any release wakes every waiting search, so each looks for its own number again.
  while (!results_.contains(index)) {
    co_await qCoro(this, &FakePlaceGeocoder::released);
  }
  if (stop.stop_requested()) co_return std::nullopt;
  co_return results_.value(index);
}

void FakePlaceGeocoder::release(qsizetype index, std::optional<QList<PlaceMark>> result) {
  results_.insert(index, std::move(result));
  emit released(index);
}
