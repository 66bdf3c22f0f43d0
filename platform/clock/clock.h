#pragma once
// The current moment and the user's time zone. Everything that reads the time
// takes a Clock, so tests can hold time still or move it by hand.

#include <QDateTime>
#include <QTimeZone>

class Clock {
 public:
  virtual ~Clock() = default;

  virtual QDateTime now() const = 0;       // in UTC, to the millisecond
  virtual QTimeZone timeZone() const = 0;  // the zone day keys and hours are read in
};
