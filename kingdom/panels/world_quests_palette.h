#pragma once
// The two cyans that mark the daily world quests wherever the kingdom shows
// them: the board's counter, its world-quest section and chest, the steady
// day of the rest panel, and the campaigns and the day's journey. Each is a
// pair resolved while painting, so a change of appearance only repaints.

#include "app/ui/color_pair.h"

namespace WorldQuestsPalette {

inline constexpr ColorPair cyan{0x1592A8, 0x4FD6EA};
inline constexpr ColorPair cyanDim{0x2A7D8F, 0x3AA9BD};

}  // namespace WorldQuestsPalette
