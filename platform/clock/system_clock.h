#pragma once
// The machine's clock and time zone (TZ, else the system setting), read anew
// at every call so a change of zone while running is followed.

#include "platform/clock/clock.h"

class SystemClock : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
  QTimeZone timeZone() const override { return QTimeZone::systemTimeZone(); }
};
