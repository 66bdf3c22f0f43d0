#include "rules/kingdom/reward_receipts.h"

#include <gtest/gtest.h>

namespace {

using WorldQuests::mergeReceipts;

TEST(RewardReceipts, MergeKeepsTheNewestUpToTheLimit) {
  const QStringList local{"wq:2025-03-02:invitations", ""};
  const QStringList remote{"wq:2025-03-01:ticketDone", "wq:2025-03-02:invitations"};
  EXPECT_EQ(mergeReceipts(local, remote, 1), QStringList{"wq:2025-03-02:invitations"});
  EXPECT_EQ(mergeReceipts(local, remote, 512),
            (QStringList{"wq:2025-03-01:ticketDone", "wq:2025-03-02:invitations"}));
  EXPECT_TRUE(mergeReceipts(local, remote, 0).isEmpty());
  EXPECT_TRUE(mergeReceipts(local, remote, -1).isEmpty());
}

TEST(RewardReceipts, OrdersBySortKeyThenWholeId) {
  const QStringList merged = mergeReceipts(
      {"wq:2025-03-02:invitations", "reprise:2025-03-02", "exp-2025-03-01", "campaign:2025-03-01:c:ch"},
      {"wq-chest:2025-03-01", "reprise:2025-03-02", "worldboss:2025-W10:victory"}, 512);
  const QStringList expected{
      "wq-chest:2025-03-01",  // key 2025-03-01, though "wq-" > "wq:" as whole ids
      "campaign:2025-03-01:c:ch",
      "reprise:2025-03-02",  // equal keys: by whole id
      "wq:2025-03-02:invitations",
      "worldboss:2025-W10:victory",
      "exp-2025-03-01",  // no ":": its whole text is its key, after the digits
  };
  EXPECT_EQ(merged, expected);
}

TEST(RewardReceipts, CanonicallyEqualIdsCollapse) {
  const QString composed = QStringLiteral("cosmetic:\u00E9toile");
  const QString decomposed = QStringLiteral("cosmetic:e\u0301toile");
  EXPECT_EQ(mergeReceipts({decomposed}, {composed}, 512), QStringList{composed});
}

}  // namespace
