#pragma once
// The character levels at which each building reaches level2 ... level5.

#include <array>

#include "rules/kingdom/kingdom_building.h"

namespace KingdomBuildingProgression {

// Thresholds of level2, level3, level4 and level5, in that order.
const std::array<qint64, 4>& thresholds(KingdomBuilding building);

}  // namespace KingdomBuildingProgression
