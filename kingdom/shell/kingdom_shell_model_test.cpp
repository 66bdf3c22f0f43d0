/*
 * Drives KingdomShellModel through its public calls and compares the resulting surface, direction,
 * swipe state and refresh requests with fixed expectations. Most tests build a Shell, which holds
 * in-memory preferences, a hand-moved clock and scheduler, and a list where the refresh callbacks
 * write what they were asked. Time passes only through advance(), so the hint and the refresh loop
 * can be tested to the millisecond. The table tests make a fresh Shell per case, as navigation
 * state would otherwise leak from one case to the next. The last test swaps the recording callback
 * for a real coordinator, to check how the loop and its queue work together.
 */
#include "kingdom/shell/kingdom_shell_model.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/core/testing/kingdom_coordinator_bed.h"
#include "kingdom/map/kingdom_spot_layout.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"

namespace {

using R = KingdomRealmID;
using S = KingdomNavigationSurface;

// The order of the arguments matters: it becomes the order of the walk and decides the direction
// of a move. The two numbers are the same for every spot, so cases differ by realm and order
// alone.
QList<KingdomRealmSpot> spotsOf(std::initializer_list<R> realms) {
  QList<KingdomRealmSpot> spots;
  for (R realm : realms) spots.append({realm, 1, 0});
  return spots;
}

// With the overview in front, the walk has seven entries: overview 0, family (task map) 1,
// personal 2, factions 3, reminders 4, tickets (forge) 5, deadlines 6. Expected steps below follow
// from these positions.
const QList<KingdomRealmSpot> kAll =
    spotsOf({R::family, R::personal, R::factions, R::reminders, R::tickets, R::deadlines});

// The member order is part of the design: the model keeps references to the preferences and the
// scheduler, so it is declared last and destroyed first. The callbacks capture this, so a Shell
// must stay where it was built.
struct Shell {
  MemoryPreferences preferences;
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  QStringList refreshes;
  std::unique_ptr<KingdomShellModel> model;

  explicit Shell(bool reduceMotion = false) { make(reduceMotion); }
  // Can be called again to replace the model while the preferences, clock and log stay. Tests that
  // need a stored preference write it first and then call this, so that the new model is
  // constructed with the value in place.
  void make(bool reduceMotion) {
    KingdomShellModel::Refreshes calls;
    // Flags are logged as digits in parameter order: reminders, calendar, auxiliary. A call with
    // (false, true, false) becomes "all:010".
    calls.all = [this](bool r, bool c, bool a) { refreshes << QStringLiteral("all:%1%2%3").arg(r).arg(c).arg(a); };
    calls.auxiliary = [this](bool r, bool f) { refreshes << QStringLiteral("aux:%1%2").arg(r).arg(f); };
    calls.ticketForge = [this] { refreshes << QStringLiteral("forge"); };
    model = std::make_unique<KingdomShellModel>(preferences, scheduler, calls, reduceMotion);
  }
  void advance(qint64 ms) { scheduler.advance(std::chrono::milliseconds(ms)); }
};

// Where a step of the walk leads from a surface opened by `open`.
TEST(KingdomShellModel, TheWalkGoesThroughTheOverviewThenEveryRealmWithASpotAndWraps) {
  // The selectRealm cases start from the overview, since selecting a realm does not open it: with
  // reminders selected, a step forwards still leads to the task map and not to tickets.
  const struct {
    const char* name;
    QList<KingdomRealmSpot> spots;
    std::function<void(KingdomShellModel&)> open;
    int direction;
    S expected;
  } cases[] = {
      {"empty spots, forwards", {}, [](KingdomShellModel&) {}, 1, S::map()},
      {"empty spots, from a realm", {}, [](KingdomShellModel& m) { m.openRealm(R::personal); }, -1, S::map()},
      {"overview +1: the task map", kAll, [](KingdomShellModel& m) { m.selectRealm(R::reminders); }, 1, S::tasks()},
      {"overview -1: deadlines", kAll, [](KingdomShellModel& m) { m.selectRealm(R::reminders); }, -1,
       S::realm(R::deadlines)},
      {"world boss +1", kAll, [](KingdomShellModel& m) { m.openWorldBossMap(); }, 1, S::tasks()},
      {"world boss -1", kAll, [](KingdomShellModel& m) { m.openWorldBossMap(); }, -1, S::realm(R::deadlines)},
      {"forge +1", kAll, [](KingdomShellModel& m) { m.openRealm(R::tickets); }, 1, S::realm(R::deadlines)},
      {"deadlines +1 wraps", kAll, [](KingdomShellModel& m) { m.openRealm(R::deadlines); }, 1, S::map()},
      {"task map -1", kAll, [](KingdomShellModel& m) { m.openRealm(R::family); }, -1, S::map()},
      {"a realm without spot is skipped", spotsOf({R::personal, R::deadlines}),
       [](KingdomShellModel& m) { m.openRealm(R::personal); }, 1, S::realm(R::deadlines)},
  };
  for (const auto& c : cases) {
    Shell shell;
    c.open(*shell.model);
    // The lookup must come before the step, because cycling moves the surface and a later lookup
    // would start from the new place. From deadlines, position 6 + 1 wraps to 0, the overview.
    EXPECT_EQ(shell.model->destinationSurface(c.direction, c.spots), c.expected) << c.name;
    shell.model->cycleRealmSurface(c.direction, c.spots);
    EXPECT_EQ(shell.model->currentNavigationSurface(), c.expected) << c.name;
    // The direction is stored even when the walk holds nothing but the overview: the second case
    // steps by -1 over empty spots and still records -1.
    EXPECT_EQ(shell.model->navigationDirection(), c.direction) << c.name;
  }
}

// The direction comes from comparing positions in the spots. In kAll reminders is at index 3, so
// personal at 1 gives -1 and deadlines at 5 gives 1. When the target or the current realm has no
// spot there is nothing to compare, and the move counts as forwards.
TEST(KingdomShellModel, NavigatingToARealmHeadsByTheSpotOrder) {
  const struct {
    std::optional<R> open;  // none: the overview
    R target;
    QList<KingdomRealmSpot> spots;
    int direction;
  } cases[] = {
      {std::nullopt, R::deadlines, kAll, 1},     // from the overview always forwards
      {std::nullopt, R::personal, kAll, 1},
      {R::reminders, R::personal, kAll, -1},     // an earlier realm
      {R::reminders, R::deadlines, kAll, 1},
      {R::reminders, R::reminders, kAll, 1},     // the selected realm
      {R::reminders, R::factions, spotsOf({R::reminders}), 1},  // no spot
      {R::reminders, R::personal, {}, 1},
  };
  for (const auto& c : cases) {
    Shell shell;
    if (c.open) shell.model->openRealm(*c.open);
    shell.model->navigateToRealm(c.target, c.spots);
    EXPECT_EQ(shell.model->navigationDirection(), c.direction) << toString(c.target).toStdString();
    // A target without a spot is selected all the same, as the factions case shows: spots affect
    // the direction, not whether the move happens.
    EXPECT_EQ(shell.model->selectedRealm(), c.target);
  }
}

TEST(KingdomShellModel, TicketsOpenTheForgeAndFamilyTheTaskMapWithoutAnActiveRealm) {
  Shell shell;
  KingdomShellModel& m = *shell.model;
  m.openRealm(R::personal);
  m.openRealm(R::tickets);
  EXPECT_TRUE(m.isForgeOpen());
  // Opening the forge also clears the personal realm opened just before. The selection keeps
  // tickets, so selectedRealm() and activeRealm() answer different questions.
  EXPECT_FALSE(m.activeRealm().has_value());
  EXPECT_EQ(m.selectedRealm(), R::tickets);
  EXPECT_TRUE(m.usesFullBleedMapChrome());
  m.openForge(QStringLiteral("p1"), QStringLiteral("t1"));
  m.openRealm(R::family);
  EXPECT_TRUE(m.isTaskMapOpen());
  EXPECT_FALSE(m.isForgeOpen());
  // The ticket focus set two calls earlier is dropped on leaving for the task map, so a later
  // visit to the forge does not land on a stale ticket.
  EXPECT_FALSE(m.forgeTicketID().has_value());
  EXPECT_FALSE(m.activeRealm().has_value());
  EXPECT_EQ(m.currentNavigationSurface(), S::tasks());
  // The world-boss map hides the task map without closing it.
  m.openWorldBossMap();
  EXPECT_EQ(m.currentNavigationSurface(), S::worldBoss());
  // The task map is still open underneath, yet the world-boss map takes precedence in the derived
  // values.
  EXPECT_FALSE(m.showsKingdomMapReturnControl());
}

TEST(KingdomShellModel, ClosingOnTheOverviewOnlyHidesTheWorldBossMap) {
  Shell shell;
  KingdomShellModel& m = *shell.model;
  m.openForge(QStringLiteral("p"), std::nullopt);
  m.openWorldBossMap(true);
  EXPECT_TRUE(m.vigilMapFocus());
  // Closing leads to the overview and not back to the forge that was open before the world-boss
  // map.
  m.closeCurrentMapSurface();
  EXPECT_EQ(m.currentNavigationSurface(), S::map());
  m.openWorldBossMap();
  m.selectRealm(R::reminders);
  m.closeCurrentMapSurface();
  EXPECT_FALSE(m.showWorldBossMap());
  // The selection survives the close, so the overview keeps its highlighted realm.
  EXPECT_EQ(m.selectedRealm(), R::reminders);
  EXPECT_EQ(m.currentNavigationSurface(), S::map());
}

TEST(KingdomShellModel, ApplyingASurfaceSetsItsStateAndKeepsFocusAndDirection) {
  const struct {
    S surface;
    R selected;
    S current;
  } cases[] = {
      {S::realm(R::reminders), R::reminders, S::realm(R::reminders)},
      {S::tasks(), R::family, S::tasks()},
      {S::forge(), R::tickets, S::forge()},
      {S::map(), R::personal, S::map()},
      {S::worldBoss(), R::personal, S::worldBoss()},
  };
  for (const auto& c : cases) {
    Shell shell;
    KingdomShellModel& m = *shell.model;
    m.openTaskMap(QStringLiteral("profile"));
    m.openRealm(R::personal);
    m.openForge(QStringLiteral("person"), QStringLiteral("ticket"));
    // Opening the forge has selected tickets, index 4 in kAll, so going to personal at index 1
    // sets the direction to -1. That differs from the default of 1, which lets the check below
    // notice an overwrite.
    m.navigateToRealm(R::personal, kAll);  // direction -1, forge focus cleared by the realm
    m.openForge(QStringLiteral("person"), QStringLiteral("ticket"));
    // Moves the selection off tickets, so that the map and world-boss cases can show that applying
    // them leaves the selected realm alone.
    m.selectRealm(R::personal);
    m.applyNavigationSurface(c.surface);
    EXPECT_EQ(m.currentNavigationSurface(), c.current) << c.surface.id().toStdString();
    EXPECT_EQ(m.selectedRealm(), c.selected) << c.surface.id().toStdString();
    EXPECT_EQ(m.navigationDirection(), -1);
    // Holds for every surface in the table, not just the forge: focus is cleared by the open
    // calls, not by applying a surface.
    EXPECT_EQ(m.forgeTicketID(), QStringLiteral("ticket"));
  }
}

// The task map borrows the accent of family. The overview and the world-boss map stand for no
// realm and take the primary colour, which is also the fallback when the spots lack tickets.
TEST(KingdomShellModel, TheForgeTakesTheTicketsAccentOnlyWithATicketsSpot) {
  EXPECT_EQ(KingdomShellModel::accent(S::forge(), kAll), KingdomSpotLayout::accent(R::tickets));
  EXPECT_EQ(KingdomShellModel::accent(S::forge(), spotsOf({R::family})), Theme::primary);
  EXPECT_EQ(KingdomShellModel::accent(S::tasks(), kAll), KingdomSpotLayout::accent(R::family));
  EXPECT_EQ(KingdomShellModel::accent(S::map(), kAll), Theme::primary);
  EXPECT_EQ(KingdomShellModel::accent(S::worldBoss(), kAll), Theme::primary);
}

// The share is 22 percent: 500 gives 110 and 818 gives 179.96. A width of 409 gives 89.98 and is
// raised to 90, while 819 gives 180.18 and is cut to 180.
TEST(KingdomShellModel, TheSettleDistanceIsAShareOfThePageBetween90And180) {
  const struct {
    double width;
    double distance;
  } cases[] = {{300, 90}, {409, 90}, {500, 110}, {818, 179.96}, {819, 180}, {1440, 180}};
  for (const auto& c : cases) EXPECT_NEAR(KingdomShellModel::settleDistance(c.width), c.distance, 1e-9) << c.width;
}

TEST(KingdomShellModel, ASwipeWithoutProgressChangesNothingAndACommittedSettleAppliesAtItsEnd) {
  Shell shell;
  KingdomShellModel& m = *shell.model;
  // No update came before, so there is no destination to settle on. The call is ignored although
  // it asks to commit and 300 is well past the settle distance.
  m.finishInteractiveSwipe(1, 300, 1000, true, kAll);
  EXPECT_EQ(m.currentNavigationSurface(), S::map());
  EXPECT_FALSE(m.settle().has_value());

  m.updateInteractiveSwipe(1, 45, 1000, kAll);
  EXPECT_EQ(m.interactiveDestination(), S::tasks());
  EXPECT_EQ(m.interactiveAccent(), KingdomSpotLayout::accent(R::family));
  // A page of 1000 has a settle distance of 180, and 45 / 180 is 0.25.
  EXPECT_DOUBLE_EQ(m.interactiveProgress(), 0.25);
  // The caller's flag decides the commit, not the distance: 60 is a third of the way and still
  // settles to the full 180.
  m.finishInteractiveSwipe(1, 60, 1000, true, kAll);
  ASSERT_TRUE(m.settle().has_value());
  EXPECT_EQ(m.settle()->target, 180);
  EXPECT_EQ(m.settle()->durationMs, 200);
  EXPECT_EQ(m.currentNavigationSurface(), S::map());  // not before the settle ends
  // Stands in for the last frame of the widget's animation. Reaching the target changes no
  // surface; completeSettle() does.
  m.setInteractiveDistance(180);
  EXPECT_DOUBLE_EQ(m.interactiveProgress(), 1);
  m.completeSettle();
  EXPECT_EQ(m.currentNavigationSurface(), S::tasks());
  EXPECT_EQ(m.navigationDirection(), 1);  // the swipe never writes it
  EXPECT_FALSE(m.interactiveDestination().has_value());
  EXPECT_EQ(m.interactivePageWidth(), 1);
  EXPECT_EQ(m.interactiveAccent(), Theme::primary);

  // A cancelled one springs back and stays.
  m.updateInteractiveSwipe(-1, 30, 400, kAll);
  // Backwards from the task map would lead to the overview, so staying on the task map proves that
  // the cancelled destination was not applied.
  m.finishInteractiveSwipe(-1, 30, 400, false, kAll);
  EXPECT_EQ(m.settle()->target, 0);
  EXPECT_EQ(m.settle()->durationMs, 160);
  m.completeSettle();
  EXPECT_EQ(m.currentNavigationSurface(), S::tasks());
}

TEST(KingdomShellModel, WithReducedMotionASwipeShowsNoPreviewAndACommitMovesOneEntry) {
  Shell shell(true);
  KingdomShellModel& m = *shell.model;
  m.updateInteractiveSwipe(1, 150, 1000, kAll);
  EXPECT_FALSE(m.interactiveDestination().has_value());
  m.finishInteractiveSwipe(1, 150, 1000, true, kAll);
  EXPECT_FALSE(m.settle().has_value());
  EXPECT_EQ(m.currentNavigationSurface(), S::tasks());
  // A commit here would have moved on from the task map to personal.
  m.finishInteractiveSwipe(1, 150, 1000, false, kAll);
  EXPECT_EQ(m.currentNavigationSurface(), S::tasks());
}

TEST(KingdomShellModel, TheSwipeHintShowsOnceFor3Point2SecondsWhenTheSidebarIsHidden) {
  Shell shell;
  shell.preferences.set(QString::fromLatin1(KingdomShellModel::kSidebarVisibleKey), false);
  // Rebuilds the model now that the hidden sidebar is in the preferences; the one made by the
  // constructor predates that value.
  shell.make(false);
  KingdomShellModel& m = *shell.model;
  m.start();
  EXPECT_TRUE(m.showsSwipeHint());
  // One millisecond short of the 3,200 ms duration; the next advance lands exactly on it.
  shell.advance(3'199);
  EXPECT_TRUE(m.showsSwipeHint());
  shell.advance(1);
  EXPECT_FALSE(m.showsSwipeHint());
  EXPECT_TRUE(m.swipeHintSeen());
  // Never again, even with the sidebar hidden anew.
  m.toggleSidebar();
  // The first toggle shows the sidebar and this one hides it again, which is the state where the
  // hint appeared before. The seen mark keeps it away.
  m.toggleSidebar();
  EXPECT_FALSE(m.showsSwipeHint());

  // The sidebar back while the hint shows: gone at once, and seen.
  Shell other;
  other.preferences.set(QString::fromLatin1(KingdomShellModel::kSidebarVisibleKey), false);
  other.make(false);
  other.model->start();
  other.advance(1'000);
  other.model->toggleSidebar();
  EXPECT_FALSE(other.model->showsSwipeHint());
  EXPECT_TRUE(other.model->swipeHintSeen());
  // Toggling also stores the new visibility, so the choice outlasts this model.
  EXPECT_EQ(other.preferences.boolValue(QString::fromLatin1(KingdomShellModel::kSidebarVisibleKey)), true);
  other.model->toggleSidebar();
  EXPECT_FALSE(other.model->showsSwipeHint());

  // With the sidebar shown nothing appears and nothing is marked.
  Shell shown;
  shown.model->start();
  // Longer than the hint would last, so a hint that came late would not go unnoticed for want of a
  // start; the check is that the mark stays unset too.
  shown.advance(5'000);
  EXPECT_FALSE(shown.model->showsSwipeHint());
  EXPECT_FALSE(shown.model->swipeHintSeen());
  EXPECT_EQ(shown.model->calendarStyle(), QStringLiteral("week"));
}

TEST(KingdomShellModel, EveryTwelfthTickOf25SecondsForcesTheOutsideSources) {
  Shell shell;
  shell.model->start();
  // Starting the loop refreshes nothing by itself; the first request comes after one whole
  // interval.
  shell.advance(24'999);
  EXPECT_TRUE(shell.refreshes.isEmpty());
  shell.advance(1);
  EXPECT_EQ(shell.refreshes, QStringList{"aux:00"});
  // Eleven more ticks make twelve. A single "aux:01" that is also the last entry pins the forced
  // refresh to the 12th tick, and the next one falls on the 24th.
  shell.advance(25'000 * 11);
  EXPECT_EQ(shell.refreshes.size(), 12);
  EXPECT_EQ(shell.refreshes.count("aux:01"), 1);
  EXPECT_EQ(shell.refreshes.last(), QStringLiteral("aux:01"));
  shell.advance(25'000 * 12);
  EXPECT_EQ(shell.refreshes.count("aux:01"), 2);
}

// The open surface decides, not the selection: on the untouched overview family is selected by
// default, yet the request is the full "all:111" and not the "aux:01" of the task map. Personal
// forces the calendar alone.
TEST(KingdomShellModel, TheRefreshButtonAsksWhatTheOpenSurfaceNeeds) {
  const struct {
    std::function<void(KingdomShellModel&)> open;
    QString call;
  } cases[] = {
      {[](KingdomShellModel& m) { m.openRealm(R::tickets); }, "forge"},
      {[](KingdomShellModel& m) { m.openRealm(R::family); }, "aux:01"},
      {[](KingdomShellModel& m) { m.openRealm(R::personal); }, "all:010"},
      {[](KingdomShellModel& m) { m.openRealm(R::deadlines); }, "all:111"},
      {[](KingdomShellModel&) {}, "all:111"},
      {[](KingdomShellModel& m) { m.openWorldBossMap(); }, "all:111"},
  };
  for (const auto& c : cases) {
    Shell shell;
    c.open(*shell.model);
    shell.model->refreshCurrentSurface();
    EXPECT_EQ(shell.refreshes, QStringList{c.call});
  }
}

TEST(KingdomShellModel, TheWeatherLoadsOnceThePositionMayBeRead) {
  Shell shell;
  // Captured by reference, so the test can change the answer between calls without setting a new
  // source.
  LocationAuthorization authorization = LocationAuthorization::denied;
  int locations = 0;
  int forecasts = 0;
  shell.model->setWeatherSource(
      {[&] { return authorization; },
       [&]() -> QCoro::Task<std::optional<GeoCoordinate>> {
         // The fake coroutines never suspend, and a QCoro task starts running when called, so each
         // load is finished when its call returns and no event loop is needed.
         ++locations;
         co_return GeoCoordinate{48.85, 2.35};
       },
       [&](GeoCoordinate) -> QCoro::Task<std::optional<WeatherService::Now>> {
         ++forecasts;
         co_return WeatherService::Now{QStringLiteral("sun.max.fill"), 21, 0};
       }});
  shell.model->loadWeatherIfAuthorized();
  // A refused authorization ends the load before the position is asked for, and does not use up
  // the one load.
  EXPECT_EQ(locations, 0);
  EXPECT_FALSE(shell.model->weather().has_value());
  authorization = LocationAuthorization::authorizedAlways;
  shell.model->loadWeatherIfAuthorized();
  EXPECT_EQ(locations, 1);
  EXPECT_EQ(forecasts, 1);
  ASSERT_TRUE(shell.model->weather().has_value());
  EXPECT_EQ(shell.model->weather()->tempC, 21);
  authorization = LocationAuthorization::authorizedWhenInUse;
  shell.model->loadWeatherIfAuthorized();
  // With weather already present, a further call asks for neither position nor forecast.
  EXPECT_EQ(locations, 1);
}

}  // namespace

namespace {

// The loop over the real coordinator: ticks that come while a run is held
// wait as one request, forced when any of them was.
TEST(KingdomShellModel, TicksDuringARunLeaveOneMergedRequest) {
  CoordinatorBed kingdom;
  kingdom.bind();
  KingdomShellModel::Refreshes refreshes;
  // The other two callbacks stay empty, which is enough because the loop calls auxiliary alone;
  // invoking an empty std::function would throw.
  refreshes.auxiliary = [&kingdom](bool r, bool f) { kingdom.coordinator->refreshAuxiliary(r, f); };
  MemoryPreferences preferences;
  // Uses the scheduler of the bed, so kingdom.advance() moves the loop and the coordinator on the
  // same clock.
  KingdomShellModel model(preferences, kingdom.bed.scheduler, refreshes, false);
  model.start();
  // Must be set before the first tick, so that the run it starts stays in flight while later ticks
  // arrive.
  kingdom.sources.held.hold = true;
  kingdom.advance(25'000);
  EXPECT_TRUE(kingdom.coordinator->isAuxiliaryRefreshing());
  // Ticks 2 to 12 all find a run in progress. Ten ask without force and one with it, and the
  // merged request keeps the force.
  kingdom.advance(25'000 * 11);  // the 12th forces
  EXPECT_EQ(kingdom.coordinator->auxQueue().pending, (KingdomRefreshQueue::Request{false, true}));
  // The hold is lifted before the release, or the follow-up run would be held as well. Clearing
  // the calls leaves the count below to that follow-up.
  kingdom.sources.held.hold = false;
  kingdom.sources.calls.clear();
  kingdom.sources.releaseAll();
  EXPECT_EQ(kingdom.sources.count(QStringLiteral("linear:1")), 1);  // one forced follow-up run
  EXPECT_FALSE(kingdom.coordinator->isAuxiliaryRefreshing());
}

}  // namespace
