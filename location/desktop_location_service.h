#pragma once
// The location service over the desktop's position source and the place
// geocoder.
//
// Permission: there is no question of its own on this desktop. Asking for
// the permission asks for a position; the answer sets the status
// (authorizedAlways with a position, denied when refused, restricted without
// a position service). The status is kept in the preference
// "location.authorization" and read back at the next start; a refusal or a
// missing service remembered from an earlier run is asked about once more in
// this run, so that turning the desktop's location on again is seen.
//
// A request the position source leaves unanswered ends after 30 seconds:
// every wait resumes (not determined, no position) and the next call asks
// again.
//
// Suggestions: each newer query, and clear(), stops the search in flight;
// an answer to a superseded query never replaces the list.

#include <QUuid>
#include <functional>
#include <stop_token>

#include "location/location_service.h"
#include "platform/clock/scheduler.h"
#include "platform/places/position_source.h"
#include "platform/preferences/preferences.h"
#include "services/places/place_geocoder.h"

class DesktopLocationService : public LocationService {
  Q_OBJECT

 public:
  static constexpr const char* kAuthorizationPreference = "location.authorization";
  static constexpr int kCompletionLimit = 8;
  static constexpr Scheduler::Duration kRequestTimeout{30000};

  struct Services {
    PositionSource& position;
    PlaceGeocoder& geocoder;
    Preferences& preferences;
    Scheduler& scheduler;
    // A fresh identifier for each place resolved.
    std::function<QUuid()> newId = [] { return QUuid::createUuid(); };
    // "fr" or "en": the language of the names and addresses asked for
    // (by default the app's: "fr" for French, else "en").
    std::function<QString()> language = {};
  };

  explicit DesktopLocationService(Services services, QObject* parent = nullptr);
  ~DesktopLocationService() override;

  LocationAuthorization authorization() const override { return authorization_; }
  QList<PlaceCompletion> completions() const override { return completions_; }

  QCoro::Task<LocationAuthorization> ensureAuthorization() override;
  QCoro::Task<std::optional<GeoCoordinate>> currentLocation() override;
  QCoro::Task<std::optional<Place>> resolve(PlaceCompletion completion) override;
  QCoro::Task<std::optional<Place>> resolve(QString query, std::optional<GeoCoordinate> near) override;
  void updateQuery(const QString& text, std::optional<GeoCoordinate> near) override;
  void clear() override;

 signals:
  // The end of the request the waits hang on: the status then, and the
  // position it brought.
  void requestSettled(LocationAuthorization status, std::optional<GeoCoordinate> where);

 private:
  struct Settlement {
    LocationAuthorization status = LocationAuthorization::notDetermined;
    std::optional<GeoCoordinate> where;
  };

  bool mustAsk() const;
  void ask();
  QCoro::Task<Settlement> awaitRequest();
  void settle(std::optional<GeoCoordinate> where);
  void setAuthorization(LocationAuthorization status);
  void setCompletions(QList<PlaceCompletion> completions);
  void stopSearch();
  QCoro::Task<> search(GeocoderQuery query, quint64 generation, std::stop_token stop);
  QString language() const;

  Services services_;
  LocationAuthorization authorization_;
  bool checkedThisRun_ = false;
  QList<PlaceCompletion> completions_;
  std::optional<GeoCoordinate> bias_;

  // The one request out to the position source, and the two waits on it.
  bool asking_ = false;
  Scheduler::TaskId timeout_ = 0;
  bool authWaiting_ = false;
  bool positionWaiting_ = false;
  quint64 rounds_ = 0;  // requests settled
  Settlement lastSettlement_;

  quint64 generation_ = 0;
  std::stop_source searchStop_;
};
