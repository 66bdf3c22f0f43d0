#pragma once
// A resolved place: what the user picked among the suggestions, or what a
// text was found to be. Each resolution makes a new identifier, so the same
// spot resolved twice gives two unequal places with the same name, address
// and coordinate.

#include <QHash>
#include <QString>
#include <QUuid>

#include "rules/calendar/geo_coordinate.h"

struct Place {
  QUuid id;
  QString name;
  QString address;  // one line, may be empty
  double latitude = 0;
  double longitude = 0;

  GeoCoordinate coordinate() const { return {latitude, longitude}; }
  // "name, address" when the address is neither empty nor the name itself;
  // else the name alone. What an event's location text becomes.
  QString displayName() const;

  bool operator==(const Place&) const = default;
};

// Combines the five fields in order.
size_t qHash(const Place& place, size_t seed = 0) noexcept;
