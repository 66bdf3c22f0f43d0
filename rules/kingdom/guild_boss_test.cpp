#include "rules/kingdom/guild_boss.h"

#include <gtest/gtest.h>

namespace {

TEST(GuildBoss, CalibrationFollowsTheLastThreeWeeks) {
  const struct {
    const char* label;
    QList<qint64> history;
    qint64 members;
    bool escaped;
    qint64 strength;
  } cases[] = {
      {"mean of the first three, raised", {1000, 2000, 3000, 9000}, 2, false, 2300},
      {"lowered after an escape", {1000, 2000, 3000, 9000}, 2, true, 2000},  // 1955 rounds up
      {"no history", {}, 0, false, 600},
      {"floor per member", {100}, 4, false, 2400},
      {"real mean", {1782, 1783, 1783}, 1, false, 2100},  // 1782.67 × 1.15 = 2050.07; 1782 would give 2000
      {"half rounds up", {1000}, 1, false, 1200},         // 1150
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GuildBoss::calibrate(c.history, c.members, c.escaped), c.strength) << c.label;
  }
}

TEST(GuildBoss, FormOfTheWeek) {
  EXPECT_EQ(GuildBoss::forms().size(), 8);
  EXPECT_EQ(GuildBoss::form("a", "b").key, "chimere_deadlines");
  EXPECT_EQ(GuildBoss::form("", "").key, "kraken_boite_mail");
  EXPECT_EQ(GuildBoss::form("", "").emoji, QString::fromUtf8("🐙"));
}

}  // namespace
