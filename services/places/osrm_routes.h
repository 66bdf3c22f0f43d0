#pragma once
// Driving times from an OSRM-compatible route service, named by the
// preference "location.routesURL":
//
//   GET {base}/route/v1/driving/{lon},{lat};{lon},{lat}?overview=false
//
// The time is routes[0].duration when the answer's "code" is "Ok"; any other
// code ("NoRoute"), a malformed answer or no answer gives none.

#include <QByteArray>

#include "platform/preferences/preferences.h"
#include "services/http/http_transport.h"
#include "services/places/driving_routes.h"

class OsrmRoutes : public DrivingRoutes {
 public:
  static constexpr const char* kPreference = "location.routesURL";
  static constexpr const char* kDefault = "https://router.project-osrm.org";

  // Both must outlive every request.
  OsrmRoutes(HttpTransport& transport, const Preferences& preferences)
      : transport_(transport), preferences_(preferences) {}

  QCoro::Task<std::optional<double>> duration(GeoCoordinate from, GeoCoordinate to) override;

  // The request's address under `base`, or absent when the service is off.
  static std::optional<QUrl> address(const QString& base, GeoCoordinate from, GeoCoordinate to);
  // The duration in an answer's body.
  static std::optional<double> read(const QByteArray& body);

 private:
  HttpTransport& transport_;
  const Preferences& preferences_;
};
