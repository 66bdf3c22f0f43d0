#pragma once
// One meeting after reconciliation: its event, and the Google event behind
// it when one of the merged copies came from Google Calendar.

#include <optional>

#include "rules/calendar/google_calendar_event_target.h"
#include "rules/quest/day_event.h"

struct ResolvedCalendarOccurrence {
  DayEvent dayEvent;
  std::optional<GoogleCalendarEventTarget> googleTarget;
};
