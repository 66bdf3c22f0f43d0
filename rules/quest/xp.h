#pragma once
// The level curve and the titles of the levels. The level is never stored: it
// derives from the character's total XP.

#include <QString>

#include "rules/quest/level_info.h"
#include "rules/quest/rpg_mode.h"

namespace Xp {

// XP needed to go from `level` to the next: round(80 × L^1.5 + 40 × L).
// A negative level counts as 0.
qint64 xpForLevel(qint64 level);
// Total XP at which `level` is reached (0 below level 2).
qint64 totalXpToReach(qint64 level);
// A negative total counts as 0. A remaining XP exactly equal to the next
// level's cost reaches that level.
LevelInfo levelFromTotalXp(qint64 totalXp);
// The title of the highest threshold at or below `level` (the first one for a
// level below 1), in the current language. Its key names the threshold, not
// the level: "xp.title.<mode>.12" serves levels 12 to 15.
QString titleForLevel(qint64 level, RPGMode mode);

}  // namespace Xp
