/*
 * Turns a character level into a building's stage by counting the thresholds reached, and checks
 * raw numbers before they become stages.
 */
#include "rules/kingdom/kingdom_building.h"

#include <algorithm>

#include "rules/kingdom/kingdom_building_table.h"

namespace KingdomBuildingStages {

std::optional<KingdomBuildingStage> fromRawValue(qint64 raw) {
  if (raw < 1 || raw > 5) return std::nullopt;
  return static_cast<KingdomBuildingStage>(raw);
}

}  // namespace KingdomBuildingStages

namespace KingdomBuildingProgression {

KingdomBuildingStage stage(KingdomBuilding building, qint64 tovikLevel) {
  const qint64 level = std::max<qint64>(tovikLevel, 1);
  qint64 reached = 1;
  // Family at level 14 has reached 2, 8 and 14, so 1 + 3 gives level4. Four thresholds keep the
  // result within 1...5, which the cast relies on.
  for (const qint64 threshold : thresholds(building)) {
    if (level >= threshold) ++reached;
  }
  return static_cast<KingdomBuildingStage>(reached);
}

}  // namespace KingdomBuildingProgression
