#pragma once
// The free slots a booking link offers: slots of a fixed length on a grid
// anchored at each day's opening hour, clear of every busy interval widened
// by a margin, over a number of calendar days starting with the day of `from`.

#include <QList>
#include <QTimeZone>

#include "rules/core/date_interval.h"
#include "rules/core/instant.h"

struct AvailabilityConfig {
  qint64 slotMinutes = 0;   // at least 1
  qint64 dayStartHour = 0;  // 0...23, slots begin at this hour, minute 0
  qint64 dayEndHour = 0;    // 0...23, after dayStartHour; every slot ends by it
  qint64 stepMinutes = 0;   // at least 1, distance between candidate starts
  qint64 breakMinutes = 0;  // 0 or more, kept free before and after every busy interval
  bool weekdaysOnly = false;
  qint64 horizonDays = 0;  // at least 1, the day of `from` included

  bool operator==(const AvailabilityConfig&) const = default;
};

namespace Availability {

// Ordered by day, then by start. An impossible configuration (a slot or step
// under one minute, a window that does not open before it closes, no day, a
// negative margin) gives nothing. Opening and closing hours are wall-clock
// times of each day in `zone` (a time that does not exist that day moves to
// the next existing one; a repeated time takes its first occurrence); the step
// is in absolute seconds.
QList<DateInterval> openSlots(const QList<DateInterval>& busy, Instant from, const AvailabilityConfig& config,
                              const QTimeZone& zone);

}  // namespace Availability
