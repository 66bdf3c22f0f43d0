#include "rules/kingdom/next_quest.h"

#include <cmath>
#include <limits>

#include "rules/core/text.h"

namespace {

bool sameEvent(const std::optional<DayEvent>& a, const std::optional<DayEvent>& b) {
  if (!a || !b) return !a && !b;
  return Text::canonicallyEqual(a->id, b->id);
}

// Whole minutes rounded up; absurdly distant dates stop at the 64-bit limits.
qint64 minutesCeiling(double seconds) {
  const double minutes = std::ceil(seconds / 60.0);
  if (minutes >= 9.2e18) return std::numeric_limits<qint64>::max();
  if (minutes <= -9.2e18) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(minutes);
}

}  // namespace

bool operator==(const UpNext& a, const UpNext& b) {
  return sameEvent(a.current, b.current) && sameEvent(a.next, b.next) &&
         a.minutesUntilNext == b.minutesUntilNext && a.minutesRemaining == b.minutesRemaining;
}

namespace NextQuest {

UpNext upNext(const QList<DayEvent>& events, Instant now) {
  const DayEvent* current = nullptr;
  const DayEvent* next = nullptr;
  for (const DayEvent& event : events) {
    if (event.allDay) continue;
    if (event.startDate <= now && now < event.endDate) {
      if (!current || event.endDate < current->endDate) current = &event;
    } else if (event.startDate > now) {
      if (!next || event.startDate < next->startDate) next = &event;
    }
  }
  UpNext result;
  if (current) {
    result.current = *current;
    result.minutesRemaining = minutesCeiling(current->endDate.secondsSince(now));
  }
  if (next) {
    result.next = *next;
    result.minutesUntilNext = minutesCeiling(next->startDate.secondsSince(now));
  }
  return result;
}

}  // namespace NextQuest
