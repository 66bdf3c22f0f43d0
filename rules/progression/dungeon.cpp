/*
 * Resolves the weekly dungeon with saturating arithmetic, so extreme inputs stop at the integer
 * limits instead of overflowing.
 */
#include "rules/progression/dungeon.h"

#include <algorithm>

#include "rules/core/double_to_integer.h"
#include "rules/core/saturating.h"

namespace Dungeon {

DungeonOutcome resolveDungeon(qint64 week, qint64 tovikLevel, qint64 gearBossPower, qint64 rivalry,
                              const Loot::Draw& rng) {
  using Numeric::saturatingAdd;
  using Numeric::saturatingMul;
  const qint64 threshold = saturatingAdd(saturatingAdd(saturatingMul(2, week), 6), rivalry);
  // For a draw in [0, 1) this gives 0 to 3; 0.999 gives 3.
  const qint64 roll = Numeric::flooredInt(rng() * 4);
  const qint64 power = saturatingAdd(saturatingAdd(tovikLevel, gearBossPower), roll);
  // A tie wins: week 1 without rivalry needs 8, and a power of 8 earns 180 XP.
  if (power >= threshold)
    return {DungeonResult::victoire, power, threshold, saturatingAdd(saturatingMul(60, week), 120)};
  return {DungeonResult::defaite, power, threshold, 30};
}

qint64 nextRivalry(qint64 rivalry, DungeonResult result) {
  if (result == DungeonResult::defaite) return std::min(Numeric::saturatingAdd(rivalry, 2), maxRivalry);
  // The clamp also pulls an oversized value back: 15 becomes 14, then 10.
  return std::clamp<qint64>(rivalry - 1, 0, maxRivalry);
}

}  // namespace Dungeon
