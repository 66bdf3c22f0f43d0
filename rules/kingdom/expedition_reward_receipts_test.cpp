#include "rules/kingdom/expedition_reward_receipts.h"

#include <gtest/gtest.h>

namespace {

using namespace ExpeditionRewardReceipts;

TEST(ExpeditionRewardReceipts, MergeKeepsFirstAppearanceAndTheLastEntries) {
  EXPECT_EQ(merged({"a", "b"}, {"b", "c", ""}, 2), (QStringList{"b", "c"}));
  EXPECT_EQ(merged({"b", "a"}, {"c", "a"}, 128), (QStringList{"b", "a", "c"}));
  EXPECT_TRUE(merged({"a"}, {"b"}, 0).isEmpty());
}

TEST(ExpeditionRewardReceipts, AppendingAnIdAlreadyHeldChangesNothing) {
  const QStringList longList{"a", "b", "c"};
  EXPECT_EQ(appending("b", longList, 2), longList);
  EXPECT_EQ(appending("d", {"a", "b"}, 2), (QStringList{"b", "d"}));
}

}  // namespace
