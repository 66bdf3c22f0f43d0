/*
 * Drives the map's view model through the guided tour on a hand-moved clock, so that each timed
 * step happens exactly when a test advances the scheduler. The tests follow the automatic start,
 * the end and its remembered flag, the level-by-level growth at stop 11, and the flight times
 * given to the camera. Preferences live in memory, so each tour begins unseen.
 */
#include <gtest/gtest.h>

#include "kingdom/map/kingdom_map_view_model.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"

namespace {

using Model = KingdomMapViewModel;
using std::chrono::milliseconds;

// A model wired to its own clock, scheduler and preferences. The model keeps pointers to the last
// two, so they are declared before it and outlive it.
struct Tour {
  ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  MemoryPreferences preferences;
  Model map;
  QList<bool> told;

  explicit Tour(bool autoStart = true, bool reduceMotion = false) {
    map.setTourHost(&scheduler, &preferences);
    map.setAutoStartTour(autoStart);
    map.setReduceMotion(reduceMotion);
    map.setViewSize({1672, 941});
    Model::Inputs inputs;
    // Level 9 differs from both ends of the growth, 1 and 25, so a test can tell the character's
    // own level from a level the tour shows.
    inputs.tovikLevel = 9;
    map.setInputs(inputs);
    // Hooked up last, so `told` records what the test does and not the setup.
    map.onTourActiveChanged = [this](bool active) { told.append(active); };
  }
  // Walks stop by stop, as pressing the card's button would, so the stops in between are really
  // visited. The tour must have been started, and the last index is 12.
  void goTo(qint64 index) {
    while (map.tourIndex().value_or(-1) < index) map.nextTourStop();
  }
};

// While the tour runs the map shows level 1 instead of the character's 9, and takes no hits. Where
// the automatic start is off, appeared() does nothing and the replay is not offered either.
TEST(KingdomMapTour, TheFirstDisplayStartsTheTourOnlyWhereItIsAllowedAndNotSeen) {
  Tour tour;
  EXPECT_TRUE(tour.map.showsTourReplay());
  tour.map.appeared();
  EXPECT_EQ(tour.map.tourIndex(), 0);
  EXPECT_EQ(tour.told, QList<bool>{true});
  EXPECT_EQ(tour.map.displayedLevel(), 1);
  EXPECT_EQ(tour.map.flightSeconds(), 0.6);
  EXPECT_FALSE(tour.map.hitTesting());
  EXPECT_FALSE(tour.map.shows(Model::Layer::headsUpRow));

  Tour notHere(false);
  notHere.map.appeared();
  EXPECT_FALSE(notHere.map.tourShown());
  EXPECT_FALSE(notHere.map.showsTourReplay());
  EXPECT_TRUE(notHere.told.isEmpty());
}

// Both ways out must leave the same state: the flag stored, the level and camera back to normal,
// and one `false` told after the `true`.
TEST(KingdomMapTour, SkippingOrGoingPastTheLastStopEndsTheTourForGood) {
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skip at the first stop" : "next at the last stop");
    Tour tour;
    tour.map.appeared();
    if (skip) {
      tour.map.endTour();
    } else {
      tour.goTo(12);
      EXPECT_EQ(tour.map.tourIndex(), 12);
      tour.map.nextTourStop();
    }
    EXPECT_FALSE(tour.map.tourShown());
    EXPECT_EQ(tour.told, (QList<bool>{true, false}));
    EXPECT_EQ(tour.preferences.boolValue(Model::kTourSeenKey), true);
    EXPECT_EQ(tour.map.displayedLevel(), 9) << "the character's own level again";
    EXPECT_EQ(tour.map.tourTransform(), KingdomTourTransform{});
    EXPECT_EQ(tour.map.flightSeconds(), 0.5);
    EXPECT_EQ(tour.map.cardFadeSeconds(), 0.3);
    EXPECT_TRUE(tour.map.hitTesting());

    // The same model appears again, now with the flag stored; startTour() does not look at that
    // flag.
    tour.map.appeared();
    EXPECT_FALSE(tour.map.tourShown()) << "seen: no second automatic start";
    tour.map.startTour();
    EXPECT_EQ(tour.map.tourIndex(), 0) << "the replay starts it whatever was seen";
  }
}

// The growth waits 500 ms, shows level 1, then gains a level every 95 ms. Level 25 is therefore
// due at 500 + 24 * 95 = 2780 ms, and the last advance ends at 3095 ms, past it.
TEST(KingdomMapTour, TheEleventhStopGrowsTheKingdomStageByStage) {
  Tour tour;
  tour.map.startTour();
  tour.goTo(11);
  EXPECT_EQ(tour.map.displayedLevel(), 1);
  // One millisecond short of the first step, to pin the wait from both sides together with the
  // next advance.
  tour.scheduler.advance(milliseconds(499));
  EXPECT_EQ(tour.map.displayedLevel(), 1);
  tour.scheduler.advance(milliseconds(1));
  EXPECT_EQ(tour.map.tourPreviewLevel(), 1);
  tour.scheduler.advance(milliseconds(95));
  EXPECT_EQ(tour.map.tourPreviewLevel(), 2);
  tour.scheduler.advance(milliseconds(2'500));
  EXPECT_EQ(tour.map.tourPreviewLevel(), 25);
  EXPECT_FALSE(tour.map.evolutionRunning());
  tour.map.nextTourStop();
  EXPECT_EQ(tour.map.displayedLevel(), 25) << "the last stop keeps the grown kingdom";
}

// After 1000 ms the steps at 500, 595, 690, 785, 880 and 975 ms have run, which makes level 6.
// Moving on must cancel the step due at 1070 ms, or the level would go on rising at stop 12.
TEST(KingdomMapTour, LeavingTheGrowthEarlyKeepsTheLevelReached) {
  Tour tour;
  tour.map.startTour();
  tour.goTo(11);
  tour.scheduler.advance(milliseconds(1'000));
  const qint64 reached = tour.map.displayedLevel();
  EXPECT_EQ(reached, 6);
  tour.map.nextTourStop();
  tour.scheduler.advance(milliseconds(5'000));
  EXPECT_EQ(tour.map.tourIndex(), 12);
  EXPECT_EQ(tour.map.displayedLevel(), reached);
  EXPECT_EQ(tour.scheduler.pendingCount(), 0);
}

// An empty duration means a jump instead of a flight. The growth goes straight to 25 and schedules
// nothing.
TEST(KingdomMapTour, ReducedMotionJumpsAndShowsTheGrownKingdomAtOnce) {
  Tour tour(true, true);
  tour.map.startTour();
  EXPECT_EQ(tour.map.flightSeconds(), std::nullopt);
  tour.goTo(11);
  EXPECT_EQ(tour.map.flightSeconds(), std::nullopt);
  EXPECT_EQ(tour.map.displayedLevel(), 25);
  EXPECT_EQ(tour.scheduler.pendingCount(), 0);
  tour.map.endTour();
  EXPECT_EQ(tour.map.flightSeconds(), std::nullopt);
  EXPECT_EQ(tour.map.cardFadeSeconds(), std::nullopt);
}

// Stops 11 and 12 aim at the same point, so only the fixed 1.2 s is left, though their zooms
// differ. With no stop to come from, the flight takes a flat 0.9 s.
TEST(KingdomMapTour, FlightsTakeTheirTimeFromTheDistanceBetweenStops) {
  EXPECT_DOUBLE_EQ(Model::flightDuration(11, 12), 1.2) << "same centre";
  EXPECT_DOUBLE_EQ(Model::flightDuration(std::nullopt, 3), 0.9);
  Tour tour;
  tour.map.startTour();
  tour.map.nextTourStop();
  EXPECT_DOUBLE_EQ(*tour.map.flightSeconds(), Model::flightDuration(0, 1));
  EXPECT_NE(tour.map.tourTransform(), KingdomTourTransform{});
}

// The inner block destroys the model while the scheduler lives on. At 600 ms the growth is between
// its steps at 595 and 690 ms, so one call is waiting, and it must go with the model. The null
// preferences also show that a tour runs without a store.
TEST(KingdomMapTour, AModelGoneDuringTheGrowthLeavesNothingScheduled) {
  ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  {
    Model map;
    map.setTourHost(&scheduler, nullptr);
    map.startTour();
    map.goToTourStop(11);
    scheduler.advance(milliseconds(600));
    EXPECT_EQ(scheduler.pendingCount(), 1);
  }
  EXPECT_EQ(scheduler.pendingCount(), 0);
}

}  // namespace
