/*
 * Drives the marker on a manual clock and scheduler, so walks of several seconds run at once and
 * positions can be compared exactly. WalkBed ties the three together; advancing its scheduler
 * moves the clock and runs the steps that fall due, while advancing the clock alone merely lets a
 * segment play out. The tests cover pace, facing, replacing and ending routes, stacking order and
 * projection to a view.
 */
#include "kingdom/actors/kingdom_map_actor_walking_marker.h"

#include <gtest/gtest.h>

#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"

namespace {

using namespace std::chrono_literals;
using Dir = PixelSpriteWalkDirection;

KingdomMapActor actorAt(QPointF home, bool user = false) {
  KingdomMapActor actor;
  actor.id = user ? QStringLiteral("me") : QStringLiteral("name:zoe");
  actor.isCurrentUser = user;
  actor.homePoint = home;
  return actor;
}

KingdomMapActorRoute walkRoute(const QString& id, QList<QPointF> points, double multiplier = 1) {
  return {id, std::move(points), multiplier};
}

// The order of the members matters: the scheduler needs the clock and the marker needs both.
// Destruction runs in reverse, so the marker's destructor can still cancel its task on a living
// scheduler.
struct WalkBed {
  ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  KingdomMapActorWalkingMarker marker{actorAt({100, 100}), clock, scheduler};

  WalkBed() { marker.appear(); }
  // The time until the marker is idle: no step pending and walking over.
  qint64 walkMs() {
    qint64 elapsed = 0;
    // The limit of 60 s of virtual time ends the loop should steps keep being scheduled.
    while (scheduler.pendingCount() > 0 && elapsed < 60000) {
      scheduler.advance(10ms);
      elapsed += 10;
    }
    return elapsed;
  }
};

TEST(KingdomMapActorWalkingMarker, WalksSegmentsAtItsPaceInVirtualTime) {
  const struct {
    const char* what;
    QList<QPointF> points;
    double multiplier;
    qint64 idleAfterMs;  // within 10 ms
  } cases[] = {
      {"three points 180 apart", {{0, 0}, {180, 0}, {180, 180}}, 1, 4100},
      {"below 1 walks as 1", {{0, 0}, {180, 0}, {180, 180}}, 0.5, 4100},
      {"three times as fast", {{0, 0}, {540, 0}}, 3, 2050},
      {"a short segment takes 1.05 s", {{0, 0}, {40, 0}}, 1, 1100},
  };
  // The expected times include the pause after each segment: two segments of 180 points give 2 ×
  // (2000 + 50) = 4100 ms, 540 points at triple speed give 2000 + 50, and the short segment gives
  // 1050 + 50.
  for (const auto& c : cases) {
    WalkBed bed;
    bed.marker.setRoute(walkRoute(QStringLiteral("r"), c.points, c.multiplier));
    EXPECT_EQ(bed.marker.imagePoint(), c.points.first()) << c.what;
    EXPECT_NEAR(double(bed.walkMs()), double(c.idleAfterMs), 10) << c.what;
    EXPECT_EQ(bed.marker.imagePoint(), c.points.last()) << c.what;
    EXPECT_FALSE(bed.marker.walking()) << c.what;
  }

  // Halfway through the first 2 s segment the marker is halfway, walking right.
  WalkBed bed;
  bed.marker.setRoute(walkRoute(QStringLiteral("r"), {{0, 0}, {180, 0}, {180, 180}}));
  // Runs the first step, which is scheduled with no delay, so that the segment starts at the
  // present time and 1000 ms later is exactly half done.
  bed.scheduler.runDue();
  bed.scheduler.advance(1000ms);
  EXPECT_EQ(bed.marker.imagePoint(), QPointF(90, 0));
  EXPECT_TRUE(bed.marker.walking());
  EXPECT_TRUE(bed.marker.isMoving());
  EXPECT_EQ(bed.marker.direction(), Dir::right);
  // 2100 ms in all is past the first segment and its pause, 2050 ms, so the second one has begun
  // and faces down.
  bed.scheduler.advance(1100ms);
  EXPECT_EQ(bed.marker.direction(), Dir::down);
}

TEST(KingdomMapActorWalkingMarker, MoveTurnsAndTimesEachStep) {
  const struct {
    QPointF target;  // from (100, 90), facing up
    double seconds;
    bool walking;
    Dir direction;
  } cases[] = {
      {{100.5, 90}, 1.05, false, Dir::up},  // under a point: no walk, no turn
      {{60, 90}, 1.05, true, Dir::left},
      {{100, 270}, 2, true, Dir::down},
      {{280, 90}, 2, true, Dir::right},
      {{190, 0}, 1.4142135623730951, true, Dir::right},  // a diagonal faces sideways
  };
  for (const auto& c : cases) {
    WalkBed bed;
    // From the bed's (100, 100) this is 10 points upwards, which sets the facing each case starts
    // from.
    bed.marker.move({100, 90}, 1);
    // Longer than the 1.05 s of that move, so the next one starts from its end. The clock alone is
    // enough, since move() schedules nothing.
    bed.clock.advance(5000ms);
    ASSERT_EQ(bed.marker.direction(), Dir::up);
    // The diagonal is 90 × √2 points long, so at 90 points a second it takes √2 s. The other long
    // cases are 180 points and take 2 s.
    EXPECT_DOUBLE_EQ(bed.marker.move(c.target, 1), c.seconds) << c.target.x() << "," << c.target.y();
    EXPECT_EQ(bed.marker.walking(), c.walking) << c.target.x() << "," << c.target.y();
    EXPECT_EQ(bed.marker.direction(), c.direction) << c.target.x() << "," << c.target.y();
  }
}

TEST(KingdomMapActorWalkingMarker, RoutesReplaceOneAnotherAndHomeWaitsForTheWalk) {
  WalkBed bed;
  // One point: a jump, no walk.
  bed.marker.setRoute(walkRoute(QStringLiteral("a"), {{500, 500}}));
  EXPECT_LE(bed.walkMs(), 10);  // the step that finds nothing more to walk
  EXPECT_EQ(bed.marker.imagePoint(), QPointF(500, 500));
  EXPECT_FALSE(bed.marker.walking());

  // A walk under way goes on past a route without points.
  bed.marker.setRoute(walkRoute(QStringLiteral("b"), {{0, 0}, {900, 0}}));
  bed.scheduler.advance(1000ms);
  bed.marker.setRoute(walkRoute(QStringLiteral("c"), {}));
  EXPECT_TRUE(bed.marker.walking());

  // A new route: the old walk stops before its next segment.
  bed.marker.setRoute(walkRoute(QStringLiteral("d"), {{0, 0}, {0, 900}, {900, 900}}));
  // Replaces "d" before its first step has run; that step must not run later and pull the marker
  // off the new route.
  bed.marker.setRoute(walkRoute(QStringLiteral("e"), {{10, 10}, {10, 100}}));
  EXPECT_EQ(bed.marker.imagePoint(), QPointF(10, 10));
  bed.walkMs();
  EXPECT_EQ(bed.marker.imagePoint(), QPointF(10, 100));

  // A home change during a route is ignored; once it is gone, it moves the
  // marker at once.
  KingdomMapActor moved = bed.marker.actor();
  moved.homePoint = {700, 700};
  bed.marker.setActor(moved);
  // Route "e" has been walked to its end but is still set, and that is enough for the new home to
  // be ignored.
  EXPECT_EQ(bed.marker.imagePoint(), QPointF(10, 100));
  bed.marker.setRoute(std::nullopt);
  EXPECT_EQ(bed.marker.imagePoint(), QPointF(10, 100));
  // Must differ from (700, 700), which the marker has already stored; the same home again would
  // count as no move.
  moved.homePoint = {800, 800};
  bed.marker.setActor(moved);
  EXPECT_EQ(bed.marker.imagePoint(), QPointF(800, 800));

  // Gone from the map: the walk ends.
  bed.marker.setRoute(walkRoute(QStringLiteral("f"), {{0, 0}, {900, 0}, {900, 900}}));
  // Comes before the first step has run, so the marker stays on the route's first point, where
  // following it had put it.
  bed.marker.disappear();
  // Long enough for the first segment of 900 points, 10 s, to have been walked had the step
  // survived.
  bed.scheduler.advance(20000ms);
  EXPECT_EQ(bed.marker.imagePoint(), QPointF(0, 0));
}

TEST(KingdomMapActorWalkingMarker, StacksAndProjects) {
  WalkBed bed;
  const struct {
    bool hover;
    bool offers;
    bool route;
    bool user;
    int z;
  } cases[] = {{true, true, false, false, 500},
               {false, true, false, false, 300},
               {false, false, true, false, 200},
               {false, false, false, true, 100},
               {false, false, false, false, 0}};
  // The first case sets both hover and offers to show that hover wins. The markers are not made to
  // appear, as the stacking order does not depend on it.
  for (const auto& c : cases) {
    KingdomMapActorWalkingMarker marker(actorAt({0, 0}, c.user), bed.clock, bed.scheduler);
    marker.setHoverRaised(c.hover);
    marker.setHasQuestOffers(c.offers);
    if (c.route) marker.setRoute(walkRoute(QStringLiteral("r"), {{0, 0}}));
    EXPECT_EQ(marker.markerZIndex(), c.z);
  }
  // A view without width has no area, which gives the origin.
  EXPECT_EQ(bed.marker.viewPoint({0, 600}), QPointF(0, 0));
  // At this size image points and view points coincide.
  EXPECT_EQ(bed.marker.viewPoint({1672, 941}), QPointF(100, 100));
  // Half the width at the same height keeps the scale at 1 and centres the image, cutting both
  // sides: (836 − 1672) / 2 = −418, and 100 − 418 = −318.
  EXPECT_EQ(bed.marker.viewPoint({836, 941}), QPointF(-318, 100));
}

}  // namespace
