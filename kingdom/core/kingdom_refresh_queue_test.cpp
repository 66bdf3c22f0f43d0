/*
 * Walks one queue through a full cycle of claim, fold, drain and release, then checks flag merging
 * and the equality that the cycle's own checks rely on.
 */
#include "kingdom/core/kingdom_refresh_queue.h"

#include <gtest/gtest.h>

namespace {

using Request = KingdomRefreshQueue::Request;

TEST(KingdomRefreshQueue, RunsOneAtATimeAndFoldsWhatWaits) {
  KingdomRefreshQueue queue;
  EXPECT_TRUE(queue.begin({false, false}));
  EXPECT_TRUE(queue.isRunning);
  EXPECT_EQ(queue.pending, std::nullopt);

  EXPECT_FALSE(queue.begin({true, false}));
  EXPECT_EQ(queue.pending, (Request{true, false}));
  EXPECT_FALSE(queue.begin({false, true}));
  EXPECT_EQ(queue.pending, (Request{true, true}));
  EXPECT_FALSE(queue.begin({false, false}));  // a weaker wish loses nothing
  EXPECT_EQ(queue.pending, (Request{true, true}));

  // The three requests that waited come out as one run, and the queue stays claimed for it: a
  // begin() at this point would still wait.
  EXPECT_EQ(queue.next(), (Request{true, true}));
  EXPECT_TRUE(queue.isRunning);
  EXPECT_EQ(queue.pending, std::nullopt);
  // Only a call that finds the slot empty releases the claim, which leaves no trace of the earlier
  // cycle.
  EXPECT_EQ(queue.next(), std::nullopt);
  EXPECT_EQ(queue, KingdomRefreshQueue{});

  // Idle again: the next request runs at once.
  EXPECT_TRUE(queue.begin({true, true}));
  EXPECT_EQ(queue.pending, std::nullopt);
}

TEST(KingdomRefreshQueue, MergingOrsEachFlag) {
  const struct {
    Request a, b, merged;
  } cases[] = {
      {{false, false}, {false, false}, {false, false}},
      {{true, false}, {false, false}, {true, false}},
      {{false, false}, {false, true}, {false, true}},
      {{true, false}, {false, true}, {true, true}},
  };
  // Tried both ways round, since the order in which requests arrive must not change what runs.
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.merging(c.b), c.merged);
    EXPECT_EQ(c.b.merging(c.a), c.merged);
  }
}

TEST(KingdomRefreshQueue, EqualOverRunningAndWhatWaits) {
  const KingdomRefreshQueue idle;
  // Aggregate order: isRunning, then pending.
  const KingdomRefreshQueue running{true, std::nullopt};
  const KingdomRefreshQueue waitingReminders{true, Request{true, false}};
  const KingdomRefreshQueue waitingExternal{true, Request{false, true}};
  EXPECT_EQ(idle, KingdomRefreshQueue{});
  EXPECT_NE(idle, running);
  EXPECT_NE(running, waitingReminders);
  EXPECT_NE(waitingReminders, waitingExternal);
  EXPECT_EQ(waitingExternal, (KingdomRefreshQueue{true, Request{false, true}}));
}

}  // namespace
