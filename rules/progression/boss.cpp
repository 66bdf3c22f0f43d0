/*
 * Decides a quest in one comparison: bonuses and a roll add up to the power, tier, level step and
 * base add up to the threshold, and power below threshold loses. The sums saturate, so extreme
 * values stop at the 64-bit limits instead of wrapping round and flipping the result. No state is
 * kept, and the character and quest are only read.
 */
#include "rules/progression/boss.h"

#include <algorithm>

#include "rules/core/double_to_integer.h"
#include "rules/core/numeric.h"
#include "rules/core/saturating.h"
#include "rules/progression/equipment.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/xp.h"

namespace Boss {
namespace {

StatKey questStat(const QString& archetypeId) {
  const auto archetypes = Archetypes::byId();
  const auto it = archetypes.constFind(archetypeId);
  const StatMap delta = it == archetypes.constEnd() ? StatMap{} : it->statDelta;
  StatKey best = StatKey::love;
  for (StatKey key : {StatKey::wisdom, StatKey::strength}) {
    // The strict comparison keeps the earlier candidate on a tie: with love 2, wisdom 2, strength
    // 3, wisdom does not displace love, then strength does.
    if (delta.value(key, 0) > delta.value(best, 0)) best = key;
  }
  return best;
}

}  // namespace

qint64 bravery(qint64 index, qint64 count) {
  if (index == count - 1) return 3;
  if (index == 0) return 2;
  return 1;
}

BossFight resolveBoss(const Quest& quest, const Tovik& tovik, qint64 choiceIndex, qint64 equipmentBossPower,
                      const Loot::Draw& random, double difficultyDivisor, qint64 thresholdBase,
                      qint64 rollSpan) {
  using Numeric::saturatingAdd;
  const qint64 level = Xp::levelFromTotalXp(tovik.totalXp).level;
  const qint64 levelStep = Numeric::flooredInt(static_cast<double>(level) / difficultyDivisor);
  const qint64 stat = Equipment::effectiveStats(tovik)[questStat(quest.archetypeId)];
  // Flooring gives -1 for a stat of -1, where plain division would give 0.
  const qint64 statBonus = std::min<qint64>(Numeric::floorDiv(stat, 40), 4);
  const qint64 roll = Numeric::flooredInt(random() * static_cast<double>(rollSpan));

  const qint64 power = saturatingAdd(
      saturatingAdd(saturatingAdd(bravery(choiceIndex, quest.choices.size()), statBonus), equipmentBossPower),
      roll);
  const qint64 threshold = saturatingAdd(saturatingAdd(quest.threat.tier, levelStep), thresholdBase);
  return BossFight{power < threshold ? BossResult::rude : BossResult::victoire, static_cast<double>(power),
                   static_cast<double>(threshold), quest.threat};
}

}  // namespace Boss
