#pragma once
// Where the user is, place suggestions while the user types, and a
// suggestion or a text resolved into a Place: the one location service of
// the process, made by the application object and handed to the screens.
// Everything happens on the main thread; results arrive later, through the
// change signals or the tasks' values, never as errors.

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "rules/calendar/geo_coordinate.h"
#include "rules/calendar/place.h"
#include "rules/calendar/place_completion.h"

// The permission to know where the user is, by its raw values. On this
// desktop: authorizedAlways once the position service gave a position,
// denied when it refused, restricted when the machine has none; never
// authorizedWhenInUse.
enum class LocationAuthorization {
  notDetermined = 0,
  restricted = 1,
  denied = 2,
  authorizedAlways = 3,
  authorizedWhenInUse = 4,
};

class LocationService : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // As last seen.
  virtual LocationAuthorization authorization() const = 0;
  // The suggestions for the current query, in the geocoder's order, every one.
  virtual QList<PlaceCompletion> completions() const = 0;

  // The permission, asking for it when it is not determined. A second call
  // while the first waits gets notDetermined at once.
  virtual QCoro::Task<LocationAuthorization> ensureAuthorization() = 0;
  // The user's position; only with authorizedAlways. A second call while a
  // position is awaited gets nothing at once.
  virtual QCoro::Task<std::optional<GeoCoordinate>> currentLocation() = 0;
  // The place of a suggestion, from the suggestion itself.
  virtual QCoro::Task<std::optional<Place>> resolve(PlaceCompletion completion) = 0;
  // The first place found for a text (at least 2 characters once trimmed),
  // near `near` when given.
  virtual QCoro::Task<std::optional<Place>> resolve(QString query, std::optional<GeoCoordinate> near) = 0;

  // Asks for suggestions of the trimmed text; under 2 characters, empties
  // them at once. A coordinate becomes the bias of this query and of later
  // ones without one.
  virtual void updateQuery(const QString& text, std::optional<GeoCoordinate> near) = 0;
  // Drops the query in flight and empties the suggestions.
  virtual void clear() = 0;

 signals:
  void authorizationChanged(LocationAuthorization authorization);
  void completionsChanged();
};
