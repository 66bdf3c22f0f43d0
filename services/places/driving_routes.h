#pragma once
// How long a drive takes between two points.

#include <QCoroTask>
#include <optional>

#include "rules/calendar/geo_coordinate.h"

class DrivingRoutes {
 public:
  virtual ~DrivingRoutes() = default;

  // The expected driving time in seconds; absent when there is no route or
  // no answer. Never throws.
  virtual QCoro::Task<std::optional<double>> duration(GeoCoordinate from, GeoCoordinate to) = 0;
};
