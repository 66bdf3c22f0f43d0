/*
 * Condenses a finished day's recap into the facts of the closing screen. summarize() asks three
 * helpers for the dominant archetype, the boss's name and the teaser, then derives the emblem and
 * epitaph from their results. It only reads its inputs.
 */
#include "rules/progression/day_closing.h"

#include <QHash>

#include "rules/core/text.h"
#include "rules/quest/archetypes.h"

namespace DayClosing {
namespace {

std::optional<QString> dominantArchetype(const QList<QuestOutcome>& outcomes) {
  QHash<QString, qint64> counts;
  for (const QuestOutcome& o : outcomes) ++counts[o.archetypeId];
  std::optional<QString> best;
  qint64 bestCount = 0;
  // QHash iterates in no fixed order, so the comparison of ids on equal counts is what keeps the
  // result stable: with "reunion" and "sport" at two each, "reunion" wins whichever comes first.
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const bool better =
        !best || it.value() > bestCount || (it.value() == bestCount && Text::scalarLess(it.key(), *best));
    if (better) {
      best = it.key();
      bestCount = it.value();
    }
  }
  return best;
}

std::optional<QString> bossName(const DayRecap& recap) {
  if (!recap.bossQuestId) return std::nullopt;
  for (const QuestOutcome& o : recap.outcomes) {
    if (o.questId == *recap.bossQuestId) return o.questName;
  }
  return std::nullopt;
}

Teaser teaser(const DayRecap& recap, const Tovik& tovik) {
  // The first follow-up with a title wins, and rivalry matters only when there is none.
  for (const RealQuest& next : recap.tomorrow) {
    if (!next.title.isEmpty()) return Tomorrow{next.title};
  }
  if (tovik.rivalry && *tovik.rivalry >= 1) return Nemesis{*tovik.rivalry};
  return NoTeaser{};
}

}  // namespace

Summary summarize(const DayRecap& recap, const Tovik& tovik) {
  Summary s;
  s.dominantArchetypeId = dominantArchetype(recap.outcomes);
  if (s.dominantArchetypeId) {
    const auto& emoji = Archetypes::emoji();
    const auto it = emoji.constFind(*s.dominantArchetypeId);
    // A dominant archetype exists only when there is at least one outcome, so first() has an
    // element to return.
    s.emblem = it != emoji.constEnd() ? *it : recap.outcomes.first().emoji;
  } else {
    s.emblem = QStringLiteral("📖");
  }
  s.questCount = recap.outcomes.size();
  s.bossName = bossName(recap);
  s.leveledUp = recap.levelBefore < recap.levelAfter;

  // An unknown night does not count as short, and neither do exactly 6 hours.
  const bool nightKnownShort = recap.sleepHours && *recap.sleepHours < 6;
  // The order of the branches is the priority: a boss outranks a short night, which outranks the
  // number of quests. A gained level changes the epitaph only on a day with a boss.
  if (s.bossName) {
    s.epitaph = s.leveledUp ? Epitaph::legend : Epitaph::battle;
    s.shortNight = nightKnownShort;
  } else if (nightKnownShort) {
    s.epitaph = Epitaph::restless;
    s.shortNight = true;
  } else {
    s.epitaph = s.questCount >= 4 ? Epitaph::full : Epitaph::steady;
    s.shortNight = false;
  }
  s.teaser = teaser(recap, tovik);
  s.streak = recap.streak;
  return s;
}

}  // namespace DayClosing
