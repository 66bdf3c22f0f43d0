/*
 * Checks the swipe recognizer with plain numbers, then the catcher with wheel events sent to real
 * widgets. The recognizer tests cover the lock, the commit thresholds and a swipe that turns back.
 * The catcher tests share a fixture whose callbacks write each report as a line of text, so order
 * and values are compared together. Time moves only when a test advances the manual scheduler,
 * which makes the end of a phaseless gesture exact to the millisecond.
 */
#include "kingdom/shell/kingdom_horizontal_swipe_catcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointingDevice>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"

namespace {

using Recognizer = KingdomSwipeRecognizer;

TEST(KingdomSwipeRecognizer, LocksAfterSixPointsOfMostlyHorizontalMovement) {
  Recognizer r;
  r.began();
  EXPECT_EQ(r.changed(-3, 3, 1000), std::nullopt);  // |dx| = |dy|: ignored whole
  EXPECT_EQ(r.changed(-5, 1, 1000), std::nullopt);  // 5 points
  EXPECT_EQ(r.finish(false, 1000), std::nullopt);   // never locked: no report
  r.began();
  EXPECT_EQ(r.changed(-4, 1, 1000), std::nullopt);
  // The two events of -4 add up to 8, past the lock of 6; the report carries the whole distance,
  // including the part before the lock.
  EXPECT_EQ(r.changed(-4, 0, 1000), (Recognizer::Report{1, 8, 1000}));
  // Once locked a mostly vertical event still counts.
  EXPECT_EQ(r.changed(-2, 40, 1000), (Recognizer::Report{1, 10, 1000}));
}

// The deltas stay under 18 where the distance alone must decide; the flick cases reach 18 or 20 in
// one event and commit below the distance threshold.
TEST(KingdomSwipeRecognizer, CommitsPastAShareOfTheWidthOrOnAFlick) {
  const struct {
    const char* name;
    double width;
    QList<double> deltas;
    bool cancelled;
    Recognizer::End end;
  } cases[] = {
      {"110 on 1000 wide", 1000, {-10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10}, false, {1, 110, 1000, true}},
      {"109 on 1000 wide", 1000, {-10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -9}, false, {1, 109, 1000, false}},
      {"72 on 400 wide", 400, {12, 12, 12, 12, 12, 12}, false, {-1, 72, 400, true}},
      {"71 on 400 wide", 400, {12, 12, 12, 12, 12, 11}, false, {-1, 71, 400, false}},
      {"slow 100", 1000, QList<double>(10, -10), false, {1, 100, 1000, false}},
      {"100 with one flick", 1000, {-10, -10, -10, -10, -18, -10, -10, -10, -12}, false, {1, 100, 1000, true}},
      {"+30 back to +4", 1000, {10, 10, 10, -10, -10, -6}, false, {-1, 4, 1000, false}},
      {"+30 back to +4 with a flick", 1000, {10, 20, -10, -10, -6}, false, {-1, 4, 1000, true}},
      {"cancelled far", 1000, {-30, -30, -30, -30, -30}, true, {1, 150, 1000, false}},
      {"beyond the width", 1000, QList<double>(15, -100), false, {1, 1000, 1000, true}},
  };
  for (const auto& c : cases) {
    Recognizer r;
    r.began();
    for (double dx : c.deltas) {
      const auto report = r.changed(dx, 0, c.width);
      if (report) {
        // Fifteen events of -100 travel 1500 points, yet no report may exceed the width of 1000.
        EXPECT_LE(report->distance, c.width) << c.name;
      }
    }
    EXPECT_EQ(r.finish(c.cancelled, c.width), c.end) << c.name;
    // Finishing has to clear the direction as well, or the next gesture would begin already
    // locked.
    EXPECT_EQ(r.direction(), 0) << c.name;
  }
}

TEST(KingdomSwipeRecognizer, BelowSixPointsAfterTheLockNothingIsReportedAndTheDirectionStays) {
  Recognizer r;
  r.began();
  EXPECT_TRUE(r.changed(10, 0, 1000).has_value());
  EXPECT_EQ(r.changed(-6, 0, 1000), std::nullopt);  // back to +4
  // -1 stands for fingers moving right, the direction locked by the first +10.
  EXPECT_EQ(r.direction(), -1);
}

// Members are destroyed in reverse order, so the catcher goes before the window and the scheduler
// it refers to.
struct CatcherBed : ::testing::Test {
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  QWidget window;
  // The window owns the area, and the area owns the scroll bar; neither is deleted by hand.
  QWidget* area = new QWidget(&window);
  QScrollBar* bar = new QScrollBar(Qt::Horizontal, area);
  QWidget other;
  QStringList reports;
  std::unique_ptr<KingdomHorizontalSwipeCatcher> catcher;
  QPointingDevice touchpad{QStringLiteral("touchpad"),      7,
                           QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                           QInputDevice::Capability::Scroll | QInputDevice::Capability::PixelScroll,
                           2,
                           0};

  void SetUp() override {
    window.resize(1200, 800);
    // The area starts 100 pixels into the window, leaving a strip on its left where swipes must be
    // ignored.
    area->setGeometry(100, 0, 1000, 800);
    bar->setGeometry(0, 700, 1000, 20);
    bar->setRange(0, 1000);
    other.resize(400, 400);
    catcher = std::make_unique<KingdomHorizontalSwipeCatcher>(
        area, scheduler,
        [this](int d, double distance, double w) { reports << QStringLiteral("changed %1 %2 %3").arg(d).arg(distance).arg(w); },
        [this](int d, double distance, double w, bool c) {
          reports << QStringLiteral("ended %1 %2 %3 %4").arg(d).arg(distance).arg(w).arg(c ? "true" : "false");
        });
  }

  // A wheel event over `target` at `at` (the target's coordinates).
  void wheel(QWidget* target, QPoint at, QPoint pixels, Qt::ScrollPhase phase, const QPointingDevice* device = nullptr,
             QPoint angle = {}, bool inverted = true) {
    QWheelEvent event(at, target->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, inverted,
                      Qt::MouseEventNotSynthesized, device ? device : QPointingDevice::primaryPointingDevice());
    // Delivery is synchronous and passes through the application's event filters, so the reports
    // are complete when this returns.
    QApplication::sendEvent(target, &event);
  }
  void swipe(QWidget* target, QPoint at, int dx, int events) {
    wheel(target, at, {}, Qt::ScrollBegin);
    for (int i = 0; i < events; ++i) wheel(target, at, {dx, 0}, Qt::ScrollUpdate);
    wheel(target, at, {}, Qt::ScrollEnd);
  }
};

TEST_F(CatcherBed, ReportsSwipesOverItsAreaOnlyAndNeverTakesTheEvents) {
  window.show();
  swipe(area, {500, 300}, -20, 3);
  // 60 points are short of the 110 needed at this width; the swipe commits because each event
  // moved 20, above the flick limit of 18.
  EXPECT_EQ(reports, (QStringList{"changed 1 20 1000", "changed 1 40 1000", "changed 1 60 1000", "ended 1 60 1000 true"}));
  reports.clear();
  swipe(&window, {50, 300}, -20, 3);  // beside the area
  swipe(&other, {50, 50}, -20, 3);     // another window
  EXPECT_TRUE(reports.isEmpty());
  // Momentum and a mouse wheel's phaseless events never turn a page.
  wheel(area, {500, 300}, {-40, 0}, Qt::ScrollMomentum);
  // The angle of -600 would make 75 points, far past the lock, so silence here shows that the
  // device type was checked.
  wheel(area, {500, 300}, {}, Qt::NoScrollPhase, nullptr, {-120 * 5, 0});
  // Long enough for a phaseless gesture to end, had one been opened by mistake.
  scheduler.advance(std::chrono::milliseconds(500));
  EXPECT_TRUE(reports.isEmpty());
  // The scroll bar underneath still scrolls, from an event the catcher counted.
  const int before = bar->value();
  wheel(area, {500, 300}, {}, Qt::ScrollBegin);
  wheel(bar, {500, 10}, {0, 0}, Qt::ScrollUpdate, nullptr, {0, -120});
  EXPECT_NE(bar->value(), before);
}

TEST_F(CatcherBed, FingersMovingLeftGoForwardsWhicheverWayTheDesktopScrolls) {
  window.show();
  wheel(area, {500, 300}, {}, Qt::ScrollBegin);
  // With inverted false the catcher negates the delta: +20 becomes -20, hence direction 1.
  wheel(area, {500, 300}, {20, 0}, Qt::ScrollUpdate, nullptr, {}, false);  // traditional: fingers left
  wheel(area, {500, 300}, {}, Qt::ScrollEnd);
  EXPECT_EQ(reports.last(), QStringLiteral("ended 1 20 1000 true"));
}

TEST_F(CatcherBed, APhaselessTouchpadGestureEnds150MillisecondsAfterItsLastEvent) {
  window.show();
  for (int i = 0; i < 4; ++i) {
    wheel(area, {500, 300}, {-10, 0}, Qt::NoScrollPhase, &touchpad);
    // The 100 ms between events stay under the 150 ms gap, so all four join one gesture; after the
    // loop 100 ms have already passed since the last event.
    scheduler.advance(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(reports.size(), 4);
  scheduler.advance(std::chrono::milliseconds(49));
  EXPECT_EQ(reports.size(), 4);
  // 100 + 49 + 1 makes the full 150 ms.
  scheduler.advance(std::chrono::milliseconds(1));
  // Not committed: 40 points is below 110, and no event exceeded 10.
  EXPECT_EQ(reports.last(), QStringLiteral("ended 1 40 1000 false"));
  // The next event starts a gesture of its own.
  wheel(area, {500, 300}, {-10, 0}, Qt::NoScrollPhase, &touchpad);
  // A total of 10 rather than 50 shows that the count began again.
  EXPECT_EQ(reports.last(), QStringLiteral("changed 1 10 1000"));
}

}  // namespace
