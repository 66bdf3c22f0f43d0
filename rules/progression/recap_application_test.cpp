/*
 * Pins the day fold and the streak rule with hand-computed numbers. Small tables cover sleep,
 * steps and streaks, while two longer tests build a character and a recap, call applyRecap and
 * compare the character it returns. Since applyRecap takes its inputs by const reference, a test
 * can alter its recap and fold it again from the same starting character.
 */
#include "rules/progression/recap_application.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <cmath>

#include "rules/progression/progression_test_support.h"

namespace {

QuestOutcome outcomeWith(StatMap delta) {
  QuestOutcome o;
  o.questId = QStringLiteral("quest_1");
  o.statDelta = std::move(delta);
  return o;
}

// Changes are measured from the 7-hour baseline with different slopes: one hour more gives 4
// energy, two hours less cost 14. The extreme rows show the bounds: 12 hours expect 15 energy
// where five times 4 would be 20.
TEST(RecapApplication, SleepAndSteps) {
  const struct {
    std::optional<double> hours;
    qint64 energy;
    qint64 chaos;
  } sleeps[] = {
      {8.0, 4, -3}, {5.0, -14, 8},        {2.0, -28, 14},       {12.0, 15, -14},  {7.0, 0, 0},
      {6.5, -3, 2}, {std::nullopt, 0, 0}, {std::nan(""), 0, 0}, {INFINITY, 0, 0},
  };
  for (const auto& c : sleeps) {
    EXPECT_EQ(Engine::sleepEnergyDelta(c.hours), c.energy) << c.hours.value_or(-1);
    EXPECT_EQ(Engine::sleepChaosDelta(c.hours), c.chaos) << c.hours.value_or(-1);
  }
  // Only whole blocks of 4000 count: 7999 gives 1 and 8000 gives 2. 90000 holds 22 blocks but
  // stops at 3, and a negative count gives 0 rather than a loss.
  const std::pair<std::optional<qint64>, qint64> steps[] = {
      {std::nullopt, 0}, {-5, 0}, {0, 0}, {3999, 0}, {7999, 1}, {8000, 2}, {12000, 3}, {90000, 3}};
  for (auto [count, strength] : steps) EXPECT_EQ(Engine::stepsStrengthDelta(count), strength);
}

TEST(RecapApplication, TheNightAfterTheDay) {
  Tovik t;
  // In the order love, energy, wisdom, strength, chaos. The chaos deltas of both outcomes are
  // summed before the decay: 45 + 3 + 2 = 50.
  t.stats = Stats{3, 90, 10, 4, 45};
  DayRecap r;
  r.outcomes = {outcomeWith({{StatKey::chaos, 3}, {StatKey::love, -5}}), outcomeWith({{StatKey::chaos, 2}})};
  // chaos 50 after the day: 50 - (8 + round(7.0)) = 35; love -2 is kept at 0; energy 105 at 100.
  EXPECT_EQ(Engine::applyRecap(t, r, std::nullopt).stats, (Stats{0, 100, 10, 4, 35}));

  // t still holds chaos 45 here. The proportional 7 is 0.14 of the day's 50; taken after the 8
  // that short sleep adds, it would be 0.14 of 58, rounded to 8, and chaos would end at 36.
  r.energyRegen = 4;
  r.chaosDecayBonus = 6;
  t.stats.energy = 20;
  // Five hours and 8,000 steps: energy 20 + 15 + 4 - 14, chaos 50 + 8 - (8 + 6 + 7), strength + 2.
  EXPECT_EQ(Engine::applyRecap(t, r, PhysicalState{5.0, 8000}).stats, (Stats{0, 25, 10, 6, 37}));
}

TEST(RecapApplication, XpGoldItemsAndArchive) {
  Tovik t;
  t.totalXp = 100;
  t.gold = 7;
  t.streak = 4;
  t.equipped = {"old0"};
  // 58 old items and 3 new ones make 61, one over the cap, so exactly one must fall off.
  for (int i = 0; i < 58; ++i) t.inventory.append(makeLoot(QStringLiteral("old%1").arg(i)));
  for (int i = 0; i < 30; ++i) {
    DayRecap old;
    old.dateISO = QStringLiteral("old%1").arg(i);
    t.archivedRecaps.append(old);
  }
  DayRecap r;
  r.dateISO = QStringLiteral("2024-03-01");
  r.totalXp = 50;
  r.gold = 12;
  r.loot = {makeLoot("drop1"), makeLoot("drop2")};
  r.levelUps = {LevelReward{2, 35, makeLoot("level2"), false}, LevelReward{3, 45, std::nullopt, false}};

  const Tovik after = Engine::applyRecap(t, r, std::nullopt);
  EXPECT_EQ(after.totalXp, 150);
  EXPECT_EQ(after.gold, 7 + 12 + 35 + 45);
  // A wrong size stops the test here, before the indexed reads below.
  ASSERT_EQ(after.inventory.size(), 60);
  // New items go in front, the day's loot before the level reward, and old57 is cut from the end.
  EXPECT_EQ(after.inventory[0].id, "drop1");
  EXPECT_EQ(after.inventory[2].id, "level2");
  EXPECT_EQ(after.inventory[3].id, "old0");
  EXPECT_EQ(after.inventory.last().id, "old56");
  ASSERT_EQ(after.archivedRecaps.size(), 30);
  EXPECT_EQ(after.archivedRecaps.first(), r);
  // The new recap takes the first place, so old29 is the one dropped.
  EXPECT_EQ(after.archivedRecaps.last().dateISO, "old28");
  EXPECT_EQ(after.lastReplayDateISO, "2024-03-01");
  EXPECT_EQ(after.streak, 4);
  EXPECT_EQ(after.equipped, QStringList{"old0"});
}

TEST(RecapApplication, StreakTransitions) {
  const QTimeZone paris("Europe/Paris");
  // February 2024 has 29 days, so the 29th is one day before 1 March and the 27th is three. A key
  // that does not read, such as "hier", falls back to 1970, a gap long enough to end the run of 7.
  const struct {
    qint64 prev;
    std::optional<QString> last;
    const char* today;
    Engine::StreakTransition expected;
  } cases[] = {
      {4, std::nullopt, "2024-03-01", {1, std::nullopt}},
      {4, "2024-02-29", "2024-03-01", {5, std::nullopt}},
      {4, "2024-03-01", "2024-03-01", {4, std::nullopt}},
      {4, "2024-03-05", "2024-03-01", {4, std::nullopt}},
      {5, "2024-02-27", "2024-03-01", {1, 5}},
      {1, "2024-02-27", "2024-03-01", {1, std::nullopt}},
      {2, "2024-02-27", "2024-03-01", {1, 2}},
      {7, "2025-03-29", "2025-03-30", {8, std::nullopt}},  // a 23-hour day
      {7, "2025-10-25", "2025-10-26", {8, std::nullopt}},  // a 25-hour day
      {7, "hier", "2024-03-01", {1, 7}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Engine::streakTransition(c.prev, c.last, c.today, paris), c.expected)
        << qPrintable(c.last.value_or("-")) << " " << c.today;
  EXPECT_EQ(Engine::dayKeyToDate("2024-13-01", paris).toSecsSinceEpoch(), 0);
  EXPECT_EQ(Engine::dayKeyToDate("2024-03-01", paris), QDateTime(QDate(2024, 3, 1), QTime(0, 0), paris));
}

}  // namespace
