#include "rules/kingdom/side_quests.h"

#include <gtest/gtest.h>

namespace {

using SideQuests::Priority;

TEST(SideQuests, PaysByPriorityEveryTime) {
  const struct {
    Priority priority;
    qint64 xp;
    qint64 gold;
  } table[] = {{Priority::basse, 15, 8}, {Priority::moyenne, 22, 11}, {Priority::haute, 30, 15}};
  for (const auto& row : table) {
    EXPECT_EQ(SideQuests::reward(row.priority), (SideQuests::Reward{row.xp, row.gold}));
  }

  Tovik tovik;
  tovik.name = QStringLiteral("Ana");
  tovik.totalXp = 100;
  tovik.gold = 5;
  tovik.streak = 4;
  const Tovik once = SideQuests::applyReward(tovik, Priority::haute);
  Tovik expected = tovik;
  expected.totalXp = 130;
  expected.gold = 20;
  EXPECT_EQ(once, expected);

  const Tovik twice = SideQuests::applyReward(once, Priority::haute);
  EXPECT_EQ(twice.totalXp, 160);
  EXPECT_EQ(twice.gold, 35);
}

}  // namespace
