#pragma once
// What the quest card's "LIEU" block learns about the event's place while it
// is shown: the place's coordinate (the event's own GEO, else the first
// place the geocoder finds for the text), then, for a quest still ahead and
// only with the location permission, the driving time from where the user
// is and when to leave. Each answer is kept only when it comes; a failure
// leaves what was there, and nothing is written back to the event.
//
// One model per place text, start and GEO: the card makes a new one when
// any of them changes, and the resolution stops with the model.

#include <QDateTime>
#include <QObject>
#include <QTimeZone>
#include <QUrl>
#include <functional>
#include <optional>

#include "location/location_service.h"
#include "services/places/driving_routes.h"

struct LocationBlockInputs {
  QString place;                     // trimmed, not a web address
  std::optional<GeoCoordinate> geo;  // the event's own coordinate
  QDateTime start;                   // the quest's start

  bool operator==(const LocationBlockInputs&) const = default;
};

class LocationBlockModel : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kDirectionsPreference = "location.directionsURL";
  static constexpr const char* kDirectionsDefault = "https://www.openstreetmap.org/directions";

  // The services must outlive the model.
  LocationBlockModel(LocationService& location, DrivingRoutes& routes, LocationBlockInputs inputs,
                     std::function<QDateTime()> now, QTimeZone zone, QObject* parent = nullptr);

  // Runs the resolution once.
  void start();

  const LocationBlockInputs& inputs() const { return inputs_; }
  std::optional<GeoCoordinate> coordinate() const { return coordinate_; }
  std::optional<QString> travelLabel() const { return travelLabel_; }
  bool isDone() const { return done_; }

  // The driving directions on the web map under `base` (https, or http to
  // this machine): to the coordinate when known, labelled with the place,
  // else to the place's text. Absent when `base` is not such an address.
  static std::optional<QUrl> directions(const QString& base, std::optional<GeoCoordinate> coordinate,
                                        const QString& place);

 signals:
  void changed();
  void done();

 private:
  QCoro::Task<> resolve();
  void finish();

  LocationService& location_;
  DrivingRoutes& routes_;
  LocationBlockInputs inputs_;
  std::function<QDateTime()> now_;
  QTimeZone zone_;
  bool started_ = false;
  bool done_ = false;
  std::optional<GeoCoordinate> coordinate_;
  std::optional<QString> travelLabel_;
};
