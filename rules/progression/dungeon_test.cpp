/*
 * Checks the dungeon roll, the rivalry bounds and the JSON form of runs and outcomes, using tables
 * of worked cases and fixed draws in place of chance.
 */
#include "rules/progression/dungeon.h"

#include <gtest/gtest.h>

#include "rules/progression/dungeon_run.h"
#include "rules/quest/record_test_support.h"

namespace {

// The last case needs 2 × 5 + 6 + 4 = 20 and reaches 12 + 2 + floor(1.2) = 15, a defeat. The first
// and the week 0 cases land exactly on the threshold and win.
TEST(Dungeon, OneRollAgainstTheWeek) {
  const struct {
    qint64 week, level, gear, rivalry;
    double draw;
    DungeonOutcome expected;
  } cases[] = {
      {1, 5, 1, 0, 0.5, {DungeonResult::victoire, 8, 8, 180}},
      {1, 5, 1, 0, 0.1, {DungeonResult::defaite, 6, 8, 30}},
      {0, 6, 0, 0, 0.0, {DungeonResult::victoire, 6, 6, 120}},
      {0, 3, 0, 0, 0.999, {DungeonResult::victoire, 6, 6, 120}},
      {5, 12, 2, 4, 0.3, {DungeonResult::defaite, 15, 20, 30}},
  };
  for (const auto& c : cases) {
    int calls = 0;
    // Counts its calls, since a second draw would shift any seeded sequence shared with other
    // rolls.
    const auto draw = [&] {
      ++calls;
      return c.draw;
    };
    EXPECT_EQ(Dungeon::resolveDungeon(c.week, c.level, c.gear, c.rivalry, draw), c.expected) << c.week;
    EXPECT_EQ(calls, 1);
  }
}

// Starts at and beyond the bounds: 9 + 2 is capped at 10, and 0 - 1 is held at 0.
TEST(Dungeon, RivalryStaysWithinItsBounds) {
  const struct {
    qint64 rivalry;
    DungeonResult result;
    qint64 next;
  } cases[] = {{9, DungeonResult::defaite, 10},   {10, DungeonResult::defaite, 10},
               {0, DungeonResult::victoire, 0},   {5, DungeonResult::victoire, 4},
               {15, DungeonResult::victoire, 10}, {3, DungeonResult::defaite, 5}};
  for (const auto& c : cases) EXPECT_EQ(Dungeon::nextRivalry(c.rivalry, c.result), c.next) << c.rivalry;
}

TEST(Dungeon, RunRecordsRequireEveryKey) {
  const QByteArray stored =
      R"({"week":2,"result":"victoire","power":11,"threshold":10,"xp":240,"rivalry":0})";
  const DungeonRun run{2, DungeonResult::victoire, 11, 10, 240, 0};
  EXPECT_EQ(fromJson<DungeonRun>(Json::parse(stored)), run);
  EXPECT_EQ(fromJson<DungeonRun>(toJson(run)), run);
  // Each broken record must fail at the path of the offending key: one missing, one with an
  // unknown name, one with text for a number.
  EXPECT_EQ(decodeFailurePath<DungeonRun>(without(toJson(run), "rivalry")), "rivalry");
  EXPECT_EQ(decodeFailurePath<DungeonRun>(with(toJson(run), "result", "victory")), "result");
  EXPECT_EQ(decodeFailurePath<DungeonRun>(with(toJson(run), "xp", "240")), "xp");

  const DungeonOutcome outcome{DungeonResult::defaite, 6, 8, 30};
  EXPECT_EQ(fromJson<DungeonOutcome>(toJson(outcome)), outcome);
  // The names come out alphabetically because QJsonObject sorts its keys.
  EXPECT_EQ(memberNames(toJson(outcome)), (QStringList{"power", "result", "threshold", "xp"}));
  EXPECT_EQ(decodeFailurePath<DungeonOutcome>(with(toJson(outcome), "result", "Defaite")), "result");
}

}  // namespace
