#pragma once
// The geocoder of a Photon-compatible service, named by the preference
// "location.geocoderURL":
//
//   GET {base}/api?q=<text>&limit=<n>&lang=fr|en[&lat=<lat>&lon=<lon>]
//
// The text goes only as a query item. Any failure, a malformed answer
// included, is no answer.

#include "platform/preferences/preferences.h"
#include "services/http/http_transport.h"
#include "services/places/place_geocoder.h"

class PhotonGeocoder : public PlaceGeocoder {
 public:
  static constexpr const char* kPreference = "location.geocoderURL";
  static constexpr const char* kDefault = "https://photon.komoot.io";

  // Both must outlive every search.
  PhotonGeocoder(HttpTransport& transport, const Preferences& preferences)
      : transport_(transport), preferences_(preferences) {}

  QCoro::Task<std::optional<QList<PlaceMark>>> search(GeocoderQuery query, std::stop_token stop = {}) override;

  // The request's address under `base`, or absent when the service is off.
  static std::optional<QUrl> address(const QString& base, const GeocoderQuery& query);

 private:
  HttpTransport& transport_;
  const Preferences& preferences_;
};
