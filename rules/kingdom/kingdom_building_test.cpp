/*
 * Checks the stage thresholds at their edges, the one-building-per-level rotation and the
 * conversions from raw values.
 */
#include "rules/kingdom/kingdom_building.h"

#include <gtest/gtest.h>

namespace {

using KingdomBuildingProgression::stage;
using B = KingdomBuilding;
using S = KingdomBuildingStage;

// Pairs such as family at 19 and 20 sit on both sides of a threshold, to show that a stage starts
// at the threshold itself. Levels of -7 and 100 cover both ends of the range.
TEST(KingdomBuilding, StageByLevel) {
  const struct {
    B building;
    qint64 level;
    S stage;
  } cases[] = {
      {B::family, 1, S::level1},     {B::family, 2, S::level2},     {B::family, 19, S::level4},
      {B::family, 20, S::level5},    {B::deadlines, 24, S::level4}, {B::deadlines, 25, S::level5},
      {B::factions, 4, S::level1},   {B::reminders, 4, S::level2},  {B::tickets, -7, S::level1},
      {B::personal, 100, S::level5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stage(c.building, c.level), c.stage) << toString(c.building).toStdString() << " " << c.level;
  }
  for (const B building : allCases<B>()) {
    EXPECT_EQ(stage(building, 0), S::level1);
    EXPECT_EQ(stage(building, KingdomBuildingProgression::maxEvolutionTovikLevel), S::level5);
  }
}

// Guards the table as a whole: a threshold shared by two buildings, or a level skipped, makes the
// count differ from 1. Levels 26 to 30 must change nothing.
TEST(KingdomBuilding, ExactlyOneBuildingGrowsAtEachLevelUpTo25) {
  for (qint64 level = 2; level <= 30; ++level) {
    int changed = 0;
    for (const B building : allCases<B>()) changed += stage(building, level) != stage(building, level - 1);
    EXPECT_EQ(changed, level <= 25 ? 1 : 0) << level;
  }
}

TEST(KingdomBuilding, RawValues) {
  EXPECT_EQ(fromString<B>("reminders"), B::reminders);
  // Names match by exact case.
  EXPECT_EQ(fromString<B>("Reminders"), std::nullopt);
  EXPECT_EQ(KingdomBuildingStages::fromRawValue(3), S::level3);
  EXPECT_EQ(KingdomBuildingStages::fromRawValue(0), std::nullopt);
  EXPECT_EQ(KingdomBuildingStages::fromRawValue(6), std::nullopt);
  EXPECT_LT(S::level1, S::level5);
}

}  // namespace
