#pragma once
// The weekly dungeon: one roll of level, gear and luck against a threshold
// that rises with the week and with the rivalry kept by defeats.

#include <QString>

#include "rules/progression/dungeon_outcome.h"
#include "rules/quest/loot.h"

namespace Dungeon {

struct Nemesis {
  const char* name;
  const char* emoji;
};
inline constexpr Nemesis NEMESIS{"Le Dragon qui ne Dort Pas", "🐲"};
inline constexpr qint64 maxRivalry = 10;

// Calls `rng` exactly once. Threshold 2 × week + 6 + rivalry; power level +
// gear + floor(r × 4); a victory is worth 60 × week + 120 XP, a defeat 30.
DungeonOutcome resolveDungeon(qint64 week, qint64 tovikLevel, qint64 gearBossPower, qint64 rivalry,
                              const Loot::Draw& rng);
// +2 after a defeat, -1 after a victory, within 0...maxRivalry.
qint64 nextRivalry(qint64 rivalry, DungeonResult result);

}  // namespace Dungeon
