#pragma once
// A point on the Earth in degrees: the coordinate of a place, of the user's
// position, and of an event's GEO property.

#include <QtGlobal>

struct GeoCoordinate {
  double latitude = 0;   // -90 ... 90, north positive
  double longitude = 0;  // -180 ... 180, east positive

  // Both finite and within their ranges.
  bool isValid() const {
    return qIsFinite(latitude) && qIsFinite(longitude) && latitude >= -90 && latitude <= 90 &&
           longitude >= -180 && longitude <= 180;
  }

  bool operator==(const GeoCoordinate&) const = default;
};
