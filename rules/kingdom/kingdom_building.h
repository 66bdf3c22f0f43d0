#pragma once
// The six buildings of the kingdom map and the five stages each one grows
// through as the character levels up. The buildings take turns: from level 2
// to level 25 exactly one of them reaches its next stage at each level.

#include <optional>

#include "rules/core/enum_coding.h"

enum class KingdomBuilding { family, personal, factions, reminders, tickets, deadlines };

template <>
struct EnumTable<KingdomBuilding> {
  static constexpr EnumCase<KingdomBuilding> cases[] = {
      {KingdomBuilding::family, "family"},     {KingdomBuilding::personal, "personal"},
      {KingdomBuilding::factions, "factions"}, {KingdomBuilding::reminders, "reminders"},
      {KingdomBuilding::tickets, "tickets"},   {KingdomBuilding::deadlines, "deadlines"},
  };
};

// Ordered by raw value: level1 is the lowest.
enum class KingdomBuildingStage { level1 = 1, level2 = 2, level3 = 3, level4 = 4, level5 = 5 };

namespace KingdomBuildingStages {
// Nothing outside 1...5.
std::optional<KingdomBuildingStage> fromRawValue(qint64 raw);
inline qint64 rawValue(KingdomBuildingStage stage) { return static_cast<qint64>(stage); }
}  // namespace KingdomBuildingStages

namespace KingdomBuildingProgression {

// Every building stands at level5 from this character level on.
inline constexpr qint64 maxEvolutionTovikLevel = 25;

// A level below 1 counts as 1.
KingdomBuildingStage stage(KingdomBuilding building, qint64 tovikLevel);

}  // namespace KingdomBuildingProgression
