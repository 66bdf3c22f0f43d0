#pragma once
// The guild's own level curve (steeper than a character's) and its rank titles.

#include <QString>

#include "rules/quest/level_info.h"

namespace Guild {

// round(300·n + 500·n^1.8), halves away from zero, with the C library's pow so
// every device draws the same curve. A level below 0 counts as 0; a level whose
// cost leaves 64 bits costs the largest 64-bit value.
qint64 xpForLevel(qint64 level);

// Levels are paid in turn from level 1; a remainder exactly equal to the next
// cost reaches that level. A negative total counts as 0.
LevelInfo levelFromTotalXp(qint64 totalXp);

// French literals, never translated: the guild shares them across languages.
QString rankTitle(qint64 level);

}  // namespace Guild
