#pragma once
// How an event's XP and threat come about, number by number, for the panels
// that show it beside the quest. It classifies the same title the engine
// forges from, so the two never disagree.

#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"

struct QuestBreakdown {
  QString archetypeId;
  QString archetypeLabel;
  qint64 archetypeBaseXp = 0;
  qint64 durationMin = 0;
  double durationMult = 0;
  qint64 xp = 0;
  qint64 attendees = 0;
  qint64 attendeesBonus = 0;
  std::optional<double> intensity;
  std::optional<double> intensityMult;  // absent when the intensity is absent or not finite
  bool isNight = false;
  double nightMult = 1.0;
  double threatScore = 0;
  Threat threat;
  bool operator==(const QuestBreakdown&) const = default;
};

namespace QuestEngine {

QuestBreakdown breakdown(const DayEvent& event, RPGMode mode, const QTimeZone& zone);

}  // namespace QuestEngine
