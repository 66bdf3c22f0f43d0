#pragma once
// Finds places for a text: the suggestions while the user types a place,
// and the search that turns a text into a place.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>
#include <stop_token>

#include "rules/calendar/geo_coordinate.h"
#include "rules/calendar/place_completion.h"

struct GeocoderQuery {
  QString text;
  int limit = 1;
  // Places near it come first.
  std::optional<GeoCoordinate> near;
  QString language;  // "fr" or "en": the language of names and addresses

  bool operator==(const GeocoderQuery&) const = default;
};

class PlaceGeocoder {
 public:
  virtual ~PlaceGeocoder() = default;

  // The places found, in the geocoder's order; absent when the search failed
  // or was stopped. Never throws.
  virtual QCoro::Task<std::optional<QList<PlaceMark>>> search(GeocoderQuery query, std::stop_token stop = {}) = 0;
};
