#pragma once
// Scores one played day: per quest its XP, stat delta, heroic roll, boss
// fight and loot; the day's totals, levels and level-up rewards; tomorrow's
// follow-ups. Every chance is one draw of the recap's own generator, in a
// fixed order, so the same inputs and seed give the same recap (only new
// item ids carry `now`).

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "rules/quest/day_recap.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/stats.h"
#include "rules/quest/tovik.h"

namespace Engine {

inline constexpr Stats ZERO_STATS{0, 60, 0, 0, 20};
// Below this energy a heroic answer must be rolled for.
inline constexpr qint64 EXHAUSTION_THRESHOLD = 30;

inline constexpr qint64 kSeedPerQuest = 7919;
inline constexpr qint64 kSeedPerChoice = 104729;
inline constexpr double kComboStep = 0.05;
inline constexpr double kComboCap = 1.25;
inline constexpr qint64 kChaosPenaltyAbove = 70;
inline constexpr double kChaosPenalty = 0.8;
inline constexpr qint64 kHeroicFailureChaos = 3;
inline constexpr double kBossVictoryMult = 1.6;
inline constexpr double kBossDefeatMult = 1.05;
inline constexpr qint64 kBossDefeatChaos = 6;

// `choices` maps a quest id to the id of the chosen answer; an absent or
// empty entry leaves the quest unplayed. Without a seed the seed is
// 7919 × quests + 104729 × choices + 1.
DayRecap computeRecap(const Tovik& tovik, const QList<Quest>& quests, const QHash<QString, QString>& choices,
                      const QString& dateISO, std::optional<qint64> seed, RPGMode mode, const QDateTime& now);

// min(max(energy, 0) / 60 + 0.25, 1), in floating point.
double heroicSuccessChance(qint64 energy);
// The energy before quest number `chapter` (counting from 0) of the day:
// the stored energy moved by the answered quests before it, kept in 0...100.
qint64 energyBefore(qint64 chapter, const Tovik& tovik, const QList<Quest>& quests,
                    const QHash<QString, QString>& choices);
// Key-wise sum; entries that sum to 0 stay.
StatMap mergeDelta(const StatMap& a, const StatMap& b);
// The archetype's stat delta, the fallback archetype's for an unknown id.
StatMap questStatDelta(const QString& archetypeId);
// One step up; legendary stays legendary.
Rarity bumpRarity(Rarity rarity);
// 10 × level + 15, and 50 more on every fifth level.
qint64 levelUpGold(qint64 level);
// common below 5, rare to 9, epic to 14, legendary from 15; one step up on every fifth level.
Rarity levelUpRarity(qint64 level);

}  // namespace Engine
