#pragma once
// One calendar quest offered to the deadlines realm, with what the kingdom
// knows of the event behind it.

#include <QString>
#include <optional>

#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"

struct KingdomDeadlineAppointmentInput {
  Quest quest;
  std::optional<DayEvent> dayEvent;
  std::optional<QString> calendarTitle;
};
