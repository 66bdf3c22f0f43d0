#include "kingdom/weeklyboss/kingdom_weekly_boss_store_step.h"

#include <gtest/gtest.h>

#include "data/testing/store_test_bed.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"

namespace {

TEST(KingdomWeeklyBossStoreStep, TheRisksDefineTheBossAndARiskThatLeavesTheOverdueSetStrikesIt) {
  StoreTestBed bed;
  KingdomWeeklyBossStore store(bed.folders, bed.clock);
  KingdomWeeklyBossStoreStep step(store, nullptr);
  EXPECT_FALSE(step.savedTimeZone().has_value());
  const QString title = QStringLiteral("Les risques de la semaine");
  const QDateTime now = bed.clock.now();

  step.refresh(QStringLiteral("2025-W10"), now,
               {{QStringLiteral("reminder:1"), QStringLiteral("Payer")}, {QStringLiteral("ticket:7"), QStringLiteral("Bug")}},
               title);
  ASSERT_TRUE(store.boss().has_value());
  EXPECT_EQ(store.boss()->title, title);
  ASSERT_EQ(store.boss()->objectives.size(), 2);
  EXPECT_FALSE(store.boss()->objectives[0].completed);

  // The reminder is done: only the ticket is still overdue.
  step.refresh(QStringLiteral("2025-W10"), now.addSecs(3600), {{QStringLiteral("ticket:7"), QStringLiteral("Bug")}},
               title);
  EXPECT_TRUE(store.boss()->objectives[0].completed);
  EXPECT_FALSE(store.boss()->objectives[1].completed);
}

}  // namespace
