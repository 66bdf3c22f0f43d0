#pragma once
// Driving times for tests: every request is kept and answered at once.

#include <QList>
#include <utility>

#include "services/places/driving_routes.h"

class FakeDrivingRoutes : public DrivingRoutes {
 public:
  QCoro::Task<std::optional<double>> duration(GeoCoordinate from, GeoCoordinate to) override {
    requests.append({from, to});
    co_return seconds;
  }

  std::optional<double> seconds;
  QList<std::pair<GeoCoordinate, GeoCoordinate>> requests;
};
