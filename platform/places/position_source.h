#pragma once
// Where the machine is, when the user lets the app know: one position at a
// time, asked for only when a feature needs it. The desktop decides whether
// to answer (its location switch, its agent's question to the user).

#include <QObject>
#include <optional>

#include "rules/calendar/geo_coordinate.h"

class PositionSource : public QObject {
  Q_OBJECT

 public:
  enum class Refusal {
    denied,       // the user or the desktop's location switch said no
    unavailable,  // this machine has no position service
  };
  Q_ENUM(Refusal)

  using QObject::QObject;

  // The last position given in this run, whatever its age.
  virtual std::optional<GeoCoordinate> lastKnown() const = 0;
  // Asks for one position. The answer comes later, once: positioned() or
  // refused(). Asking again while a request is out changes nothing.
  virtual void requestPosition() = 0;
  // Gives up the request in flight: no answer comes for it.
  virtual void cancel() = 0;

 signals:
  // Absent when the service answered without a usable position.
  void positioned(std::optional<GeoCoordinate> where);
  void refused(PositionSource::Refusal why);
};
