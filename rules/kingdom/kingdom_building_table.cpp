#include "rules/kingdom/kingdom_building_table.h"

namespace KingdomBuildingProgression {

namespace {

struct Row {
  KingdomBuilding building;
  std::array<qint64, 4> thresholds;
};

// Staggered by one level: reminders grows before factions, whatever the
// order of the enumeration.
constexpr Row kRows[] = {
    {KingdomBuilding::family, {2, 8, 14, 20}},     {KingdomBuilding::personal, {3, 9, 15, 21}},
    {KingdomBuilding::reminders, {4, 10, 16, 22}}, {KingdomBuilding::factions, {5, 11, 17, 23}},
    {KingdomBuilding::tickets, {6, 12, 18, 24}},   {KingdomBuilding::deadlines, {7, 13, 19, 25}},
};

}  // namespace

const std::array<qint64, 4>& thresholds(KingdomBuilding building) {
  for (const Row& row : kRows) {
    if (row.building == building) return row.thresholds;
  }
  return kRows[0].thresholds;
}

}  // namespace KingdomBuildingProgression
