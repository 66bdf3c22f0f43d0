#pragma once
// The reconciled occurrences of one load: the calendar's events in their
// order (each perhaps enriched by a pipeline copy), then the pipeline events
// that matched nothing, in item order. Nothing is sorted.

#include <QList>

#include "rules/calendar/resolved_calendar_occurrence.h"

struct CalendarEventSnapshot {
  QList<ResolvedCalendarOccurrence> occurrences;
};
