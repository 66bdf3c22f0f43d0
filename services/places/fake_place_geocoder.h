#pragma once
// A geocoder for tests: keeps every search; answers each one at once with
// `answer`, or, while `hold` is set, when the test releases it (a search
// stopped meanwhile then gets nothing).

#include <QList>
#include <QObject>

#include "services/places/place_geocoder.h"

class FakePlaceGeocoder : public QObject, public PlaceGeocoder {
  Q_OBJECT

 public:
  struct Search {
    GeocoderQuery query;
    std::stop_token stop;
  };

  QCoro::Task<std::optional<QList<PlaceMark>>> search(GeocoderQuery query, std::stop_token stop = {}) override;
  // Ends the held search number `index` with `result`.
  void release(qsizetype index, std::optional<QList<PlaceMark>> result);

  std::optional<QList<PlaceMark>> answer = QList<PlaceMark>();
  bool hold = false;
  QList<Search> searches;

 signals:
  void released(qsizetype index);

 private:
  QHash<qsizetype, std::optional<QList<PlaceMark>>> results_;
};
