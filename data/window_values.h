#pragma once
// Whether two quests, or two events, hold the same values field by field:
// every value a screen may show. A window read again is the one shown, and
// a kept window the one a read would give, only when each of theirs is.
// (The records have no equality of their own: a field added to either must
// be added here.)

#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"

namespace WindowValues {

inline bool sameQuest(const Quest& a, const Quest& b) {
  return a.id == b.id && a.name == b.name && a.emoji == b.emoji && a.intro == b.intro &&
         a.baseXp == b.baseXp && a.rarity == b.rarity && a.threat == b.threat && a.biome == b.biome &&
         a.biomeKey == b.biomeKey && a.timeOfDay == b.timeOfDay && a.rawTitle == b.rawTitle &&
         a.startDate == b.startDate && a.durationMin == b.durationMin && a.archetypeId == b.archetypeId &&
         a.choices == b.choices && a.intensityHot == b.intensityHot && a.needsResponse == b.needsResponse &&
         a.linkedItem == b.linkedItem;
}

inline bool sameEvent(const DayEvent& a, const DayEvent& b) {
  return a.id == b.id && a.title == b.title && a.location == b.location && a.startDate == b.startDate &&
         a.endDate == b.endDate && a.allDay == b.allDay && a.attendees == b.attendees &&
         a.attendeeLabels == b.attendeeLabels && a.attendeeEmails == b.attendeeEmails &&
         a.needsResponse == b.needsResponse && a.organizerLabel == b.organizerLabel &&
         a.organizerEmail == b.organizerEmail && a.intensity == b.intensity && a.notes == b.notes &&
         a.url == b.url && a.calendarID == b.calendarID && a.calendarColorHex == b.calendarColorHex &&
         a.externalIdentifier == b.externalIdentifier && a.occurrenceAnchor == b.occurrenceAnchor &&
         a.alarms == b.alarms;
}

}  // namespace WindowValues
