/*
 * Checks when AnimationTick calls its subscribers and when its timer is armed. Each tick is given
 * a clock the test controls, and advance() is called by hand where the timer would call it, so
 * frame times are exact and no event loop is started. Owners are declared after the tick and so
 * are destroyed before it, while its handlers for their destruction can still run.
 */
#include "app/ui/animation_tick.h"

#include <gtest/gtest.h>
#include <QWidget>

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

// advance() walks a copy of the owners' list, so removing one entry midway does not cost the other
// its frame, whichever the hash yields first.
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

TEST(AnimationTick, AStepWakesTheTickOnlyWhenDueAndRidesAnyFrameAfter) {
  qint64 now = 1000;
  AnimationTick tick([&] { return now; });
  QObject stepper, walker;
  QList<qint64> steps;
  bool more = true;
  tick.subscribeAt(&stepper, 1100, [&](qint64 t) {
    steps << t;
    return more ? t + 250 : -1;
  });
  EXPECT_TRUE(tick.isRunning());
  EXPECT_FALSE(tick.isRunningEveryFrame());
  // The due time 1100 is later than 1050 + 1, the one millisecond of earliness allowed, so the
  // step is not taken.
  now = 1050;
  tick.advance();
  EXPECT_TRUE(steps.isEmpty());
  now = 1100;
  tick.advance();
  EXPECT_EQ(steps, (QList<qint64>{1100}));

  // Someone follows every frame: the step is taken at the first frame past
  // its time.
  int walks = 0;
  tick.subscribe(&walker, [&](qint64) { ++walks; });
  EXPECT_TRUE(tick.isRunningEveryFrame());
  // The step at 1100 answered 1350. Frames fall at 1116, 1132 and so on: 1340 is too early, 1356
  // takes the step, and the next is due at 1606, past the last frame at 1388. That makes 18
  // frames.
  for (now = 1116; now < 1400; now += 16) tick.advance();
  EXPECT_EQ(steps, (QList<qint64>{1100, 1356}));
  EXPECT_EQ(walks, 18);
  tick.unsubscribe(&walker);
  EXPECT_FALSE(tick.isRunningEveryFrame());

  // A negative answer ends the subscription.
  more = false;
  // Past the due time 1606, so the callback runs once more and answers -1.
  now = 1700;
  tick.advance();
  EXPECT_EQ(tick.subscriberCount(), 0);
  EXPECT_FALSE(tick.isRunning());
}

TEST(AnimationTick, NextChangeIsWhenWhatIsDrawnChanges) {
  // A pixel every 100 ms.
  const auto pixel = [](qint64 t) { return t / 100; };
  // Looks at 1004, 1008 and so on; 1100 is the first time at which t / 100 goes from 10 to 11.
  EXPECT_EQ(AnimationTick::nextChange(1000, 1500, pixel), 1100);
  EXPECT_EQ(AnimationTick::nextChange(1040, 1500, pixel, 4), 1100);
  EXPECT_EQ(AnimationTick::nextChange(1000, 500, [](qint64) { return 3; }), 1500);
}

TEST(AnimationTick, NothingOutOfTheUsersSightGetsAFrame) {
  qint64 now = 0;
  AnimationTick tick([&] { return now; });
  QWidget window;
  auto* marker = new QWidget(&window);
  QObject* part = new QObject(marker);  // a piece of the marker, no widget of its own
  QObject loose;
  int markerFrames = 0, partFrames = 0, looseFrames = 0;
  tick.subscribe(marker, [&](qint64) { ++markerFrames; });
  tick.subscribeAt(part, 0, [&](qint64 t) {
    ++partFrames;
    return t + 16;
  });
  tick.subscribe(&loose, [&](qint64) { ++looseFrames; });
  const auto frame = [&] {
    now += 16;
    tick.advance();
  };

  // A window never shown is drawn into pictures: it plays.
  frame();
  EXPECT_EQ(markerFrames, 1);
  window.show();
  frame();
  EXPECT_EQ(markerFrames, 2);
  EXPECT_EQ(partFrames, 2);

  window.showMinimized();
  EXPECT_TRUE(tick.isOutOfSight(marker));
  EXPECT_TRUE(tick.isOutOfSight(part));
  frame();
  EXPECT_EQ(markerFrames, 2);
  EXPECT_EQ(partFrames, 2);
  EXPECT_EQ(looseFrames, 3);  // outside any window
  tick.unsubscribe(&loose);
  EXPECT_FALSE(tick.isRunning());  // nothing to wake for

  // The tick's event filter on the window sees the state change and arms the timer again; no
  // subscriber has to ask.
  window.showNormal();
  EXPECT_TRUE(tick.isRunningEveryFrame());
  frame();
  EXPECT_EQ(markerFrames, 3);

  // The user in another application: windows that take the focus wait, one
  // that never does plays on.
  QWidget overlay;
  overlay.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  auto* scene = new QWidget(&overlay);
  int sceneFrames = 0;
  tick.subscribe(scene, [&](qint64) { ++sceneFrames; });
  overlay.show();
  tick.setApplicationActive(false);
  frame();
  EXPECT_EQ(markerFrames, 3);
  EXPECT_EQ(sceneFrames, 1);
  tick.setApplicationActive(true);
  frame();
  EXPECT_EQ(markerFrames, 4);

  // hide() marks the window as explicitly hidden, which tells it from one never shown.
  window.hide();
  EXPECT_TRUE(tick.isOutOfSight(marker));
  frame();
  EXPECT_EQ(markerFrames, 4);
  EXPECT_EQ(sceneFrames, 3);
}
