#pragma once
// A quest fought as a boss: the picked answer's bravery, the stat that suits
// the quest, the equipment's boss power and one random roll against the
// quest's threat and a step that grows with the character's level.

#include "rules/quest/boss_fight.h"
#include "rules/quest/loot.h"
#include "rules/quest/quest.h"
#include "rules/quest/tovik.h"

namespace Boss {

inline constexpr double DIFFICULTY_DIVISOR = 4.0;  // levels per step of threshold
inline constexpr qint64 THRESHOLD_BASE = 1;
inline constexpr qint64 ROLL_SPAN = 5;  // rolls 0 to 4

// 3 for the last answer (so also for a single answer), 2 for the first, 1 otherwise.
qint64 bravery(qint64 index, qint64 count);

// Calls `random` exactly once. Power = bravery + min(floor(stat / 40), 4) +
// equipmentBossPower + floor(r × rollSpan); threshold = threat tier +
// floor(level / difficultyDivisor) + thresholdBase; power equal to the
// threshold wins. The stat is the one of love, wisdom and strength the quest's
// archetype raises most (love on ties and for an unknown archetype), taken
// from the effective stats; a negative stat gives a negative bonus.
BossFight resolveBoss(const Quest& quest, const Tovik& tovik, qint64 choiceIndex, qint64 equipmentBossPower,
                      const Loot::Draw& random, double difficultyDivisor, qint64 thresholdBase,
                      qint64 rollSpan);

}  // namespace Boss
