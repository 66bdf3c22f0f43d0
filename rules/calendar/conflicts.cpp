/*
 * Filters events down to those that clash with a slot, then sorts them by start.
 */
#include "rules/calendar/conflicts.h"

#include <algorithm>

namespace Conflicts {

QList<DayEvent> overlapping(Instant start, qint64 durationMin, const QList<DayEvent>& events) {
  if (durationMin < 1) return {};
  const Instant end = start.addingSeconds(double(durationMin) * 60.0);
  QList<DayEvent> kept;
  for (const DayEvent& event : events) {
    // An event of zero length strictly inside the slot passes both tests.
    if (!event.allDay && event.startDate < end && event.endDate > start) kept.append(event);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const DayEvent& a, const DayEvent& b) { return a.startDate < b.startDate; });
  return kept;
}

}  // namespace Conflicts
