#include "app/ui/animation_tick.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationTick, RunsOnlyWhileSomeoneWatches) {
  qint64 now = 1000;
  AnimationTick tick([&] { return now; });
  EXPECT_FALSE(tick.isRunning());
  QList<qint64> seen;
  auto owner = std::make_unique<QObject>();
  tick.subscribe(owner.get(), [&](qint64 t) { seen << t; });
  EXPECT_TRUE(tick.isRunning());
  tick.advance();
  now = 1016;
  tick.advance();
  EXPECT_EQ(seen, (QList<qint64>{1000, 1016}));
  owner.reset();  // a destroyed owner leaves
  EXPECT_FALSE(tick.isRunning());
  tick.advance();
  EXPECT_EQ(seen.size(), 2);
}

TEST(AnimationTick, EveryoneSharesTheFrameAndMayLeaveDuringIt) {
  AnimationTick tick([] { return 5; });
  QObject a, b;
  int aFrames = 0, bFrames = 0;
  tick.subscribe(&a, [&](qint64) {
    ++aFrames;
    tick.unsubscribe(&a);
  });
  tick.subscribe(&b, [&](qint64) { ++bFrames; });
  tick.advance();
  tick.advance();
  EXPECT_EQ(aFrames, 1);
  EXPECT_EQ(bFrames, 2);
  EXPECT_EQ(tick.subscriberCount(), 1);
  tick.unsubscribe(&b);
  EXPECT_FALSE(tick.isRunning());
}

}  // namespace
