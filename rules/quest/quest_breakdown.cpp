/*
 * Recomputes the XP and threat of an event step by step, keeping the intermediate factors that a
 * quest does not carry. It calls the same duration, XP and classifier functions as the engine.
 */
#include "rules/quest/quest_breakdown.h"

#include "rules/quest/archetypes.h"
#include "rules/quest/classifier.h"
#include "rules/quest/quest_engine.h"

namespace QuestEngine {

QuestBreakdown breakdown(const DayEvent& event, RPGMode mode, const QTimeZone& zone) {
  const Archetype archetype = Classifier::classify(forgedTitle(event));
  QuestBreakdown out;
  out.archetypeId = archetype.id;
  out.archetypeLabel = Archetypes::label(archetype.id);
  out.archetypeBaseXp = archetype.baseXp;
  out.durationMin = durationMinutes(event);
  out.durationMult = durationMultiplier(out.durationMin);
  out.xp = questXp(archetype.baseXp, out.durationMin);
  out.attendees = event.attendees;
  out.attendeesBonus = Classifier::attendeesBonus(event.attendees);
  out.intensity = event.intensity;
  out.intensityMult = Classifier::intensityFactor(event.intensity);
  const TimeOfDay timeOfDay = Classifier::timeOfDay(event.startDate, zone);
  out.isNight = timeOfDay == TimeOfDay::nuit;
  // threatScore receives the time of day, not this factor, so 1.25 must stay equal to the night
  // factor applied there: in the tests 56.85 by day becomes 71.0625 at night.
  out.nightMult = out.isNight ? 1.25 : 1.0;
  out.threatScore =
      Classifier::threatScore(static_cast<double>(out.xp), event.attendees, timeOfDay, event.intensity);
  out.threat = Classifier::threatFor(out.threatScore, archetype.id, mode);
  return out;
}

}  // namespace QuestEngine
