#pragma once
// The timed events a proposed slot would overlap.

#include <QList>

#include "rules/core/instant.h"
#include "rules/quest/day_event.h"

namespace Conflicts {

// Events that are not all-day and overlap [start, start + durationMin);
// touching is not overlapping. Ordered by start, ties in input order. A
// duration under one minute gives nothing.
QList<DayEvent> overlapping(Instant start, qint64 durationMin, const QList<DayEvent>& events);

}  // namespace Conflicts
