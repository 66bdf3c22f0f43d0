#include "app/ui/click_guard.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/clock/manual_clock.h"

namespace {

const QDateTime kStart(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());
const QPointF kAt(20, 30);
const QString kFirst = QStringLiteral("tick:reminder:a");
const QString kNext = QStringLiteral("tick:reminder:b");

using Steps = std::function<void(ClickGuard&, ManualClock&)>;

void wait(ManualClock& clock, int ms) { clock.advance(std::chrono::milliseconds(ms)); }

// The first item was clicked and left: the next one lies under the still pointer.
TEST(ClickGuard, AnItemThatCameUnderAStillPointerWaitsForAMoveOrForTime) {
  const struct {
    const char* what;
    Steps then;
    QPointF click;
    bool admitted;
  } cases[] = {
      {"at once", [](ClickGuard&, ManualClock&) {}, kAt, false},
      {"150 ms later", [](ClickGuard&, ManualClock& c) { wait(c, 150); }, kAt, false},
      {"399 ms later", [](ClickGuard&, ManualClock& c) { wait(c, 399); }, kAt, false},
      {"400 ms later", [](ClickGuard&, ManualClock& c) { wait(c, 400); }, kAt, true},
      {"a tremor", [](ClickGuard& g, ManualClock&) { g.pointerMoved(kAt + QPointF(3, 2), kNext); },
       kAt + QPointF(3, 2), false},
      {"a move", [](ClickGuard& g, ManualClock&) { g.pointerMoved(kAt + QPointF(6, 0), kNext); }, kAt, true},
      {"a click further off", [](ClickGuard&, ManualClock&) {}, kAt + QPointF(0, 40), true},
      {"the clock set back", [](ClickGuard&, ManualClock& c) { c.setNow(kStart.addSecs(-60)); }, kAt, true},
      {"left and came back",
       [](ClickGuard& g, ManualClock&) {
         g.pointerLeft();
         g.pointerMoved(kAt, kNext);
       },
       kAt, true},
  };
  for (const auto& c : cases) {
    ManualClock clock(kStart, QTimeZone::utc());
    ClickGuard guard(clock);
    guard.pointerMoved(kAt, kFirst);
    guard.laidOut(kNext);
    c.then(guard, clock);
    EXPECT_EQ(guard.admits(kNext, c.click), c.admitted) << c.what;
  }
}

TEST(ClickGuard, WhatCountsAsComingUnderThePointer) {
  const struct {
    const char* what;
    Steps steps;
    bool admitted;
  } cases[] = {
      {"a layout that leaves the item in place",
       [](ClickGuard& g, ManualClock&) {
         g.pointerMoved(kAt, kNext);
         g.laidOut(kNext);
       },
       true},
      {"a layout with the pointer elsewhere", [](ClickGuard& g, ManualClock&) { g.laidOut(kNext); }, true},
      {"a layout after the pointer left",
       [](ClickGuard& g, ManualClock&) {
         g.pointerMoved(kAt, kFirst);
         g.pointerLeft();
         g.laidOut(kNext);
       },
       true},
      {"a popover closed over it", [](ClickGuard& g, ManualClock&) { g.pointerArrived(kAt, kNext); }, false},
      {"a second change restarts the wait",
       [](ClickGuard& g, ManualClock& c) {
         g.pointerMoved(kAt, kFirst);
         g.laidOut(kNext);
         wait(c, 300);
         g.laidOut(kFirst);
         g.laidOut(kNext);
         wait(c, 300);
       },
       false},
  };
  for (const auto& c : cases) {
    ManualClock clock(kStart, QTimeZone::utc());
    ClickGuard guard(clock);
    c.steps(guard, clock);
    EXPECT_EQ(guard.admits(kNext, kAt), c.admitted) << c.what;
  }
}

TEST(ClickGuard, AHeldItemTakesNoClickUntilReleased) {
  ManualClock clock(kStart, QTimeZone::utc());
  ClickGuard guard(clock);
  guard.pointerMoved(kAt, kFirst);
  guard.hold(kFirst);
  wait(clock, 5000);
  EXPECT_FALSE(guard.admits(kFirst, kAt));
  EXPECT_TRUE(guard.admits(kNext, kAt));
  guard.release(kFirst);
  EXPECT_TRUE(guard.admits(kFirst, kAt));
}

}  // namespace
