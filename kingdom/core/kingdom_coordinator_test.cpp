/*
 * Drives the coordinator over recording sources and a hand-moved clock, and checks which source
 * calls it makes, in which order, and how often it rebuilds its snapshot. A test builds a bed,
 * binds it, then calls a refresh or changes a value or store, and compares the call log and the
 * rebuild count with what it expects. Binding builds the first snapshot, so rebuild counts start
 * at 1. With the hold off, refreshes end before they return; with it on, they stay suspended until
 * the hold is cleared and the calls are released, in that order, which lets requests overlap.
 */
#include "kingdom/core/kingdom_coordinator.h"

#include <gtest/gtest.h>

#include "kingdom/core/testing/kingdom_coordinator_bed.h"

namespace {

const QTimeZone kParis("Europe/Paris");

// The days are added to the date rather than as seconds, so the result stays at 12:00 in Paris
// even when the offset crosses the clock change at the end of March.
QDateTime noon(int daysFromAnchor) {
  return QDateTime(QDate(2025, 3, 4).addDays(daysFromAnchor), QTime(12, 0), kParis);
}

// The calls of one auxiliary run, in the order they are logged; the digit after a name is its
// force flag. The lists are compared whole, so a change in the order of the calls fails the tests
// as much as a missing call does.
const QStringList kQuietRun{"reminders:0", "vault",      "linear:0", "teams:0",
                            "todoist:0",   "pipeline:0", "guild"};
const QStringList kForcedRun{"reminders:0", "vault",      "linear:1", "teams:0",
                             "todoist:1",   "pipeline:1", "guild"};
const QStringList kRemindersRun{"reminders:1", "vault",      "linear:1", "teams:0",
                                "todoist:1",   "pipeline:1", "guild"};

QString windowCall(const QDateTime& around) {
  return QStringLiteral("window:%1:120").arg(around.toString(Qt::ISODate));
}

}  // namespace

TEST(KingdomCoordinator, BindsOnceAndBuildsTheFirstSnapshot) {
  CoordinatorBed kingdom;
  kingdom.rebuild(true);
  EXPECT_FALSE(kingdom.coordinator->snapshot().has_value());  // unbound: nothing to build from

  kingdom.bind();
  ASSERT_TRUE(kingdom.coordinator->snapshot().has_value());
  EXPECT_EQ(kingdom.coordinator->snapshot()->revision, 1u);
  RecordingSources other;
  // The second bind is ignored: the rebuild count stays at 1 and the coordinator keeps its first
  // sources.
  kingdom.coordinator->bind(other, nullptr, nullptr, {});
  EXPECT_EQ(kingdom.rebuilds, 1);
  // Asked for directly, a rebuild publishes a new revision although nothing has changed since
  // binding; the skipping of unchanged rebuilds tested further down belongs to runs and
  // announcements.
  kingdom.rebuild(false);
  EXPECT_EQ(kingdom.coordinator->snapshot()->revision, 2u);
}

TEST(KingdomCoordinator, LoadsTheWindowOnceAndThrottlesAuxiliaryRuns) {
  CoordinatorBed kingdom;
  kingdom.bind();
  auto& sources = kingdom.sources;
  KingdomCoordinator& coordinator = *kingdom.coordinator;

  // Nothing is loaded yet, so the window is read first and the auxiliary run follows it.
  coordinator.refreshAll(noon(0), false, false, false);
  EXPECT_EQ(sources.calls, QStringList{windowCall(noon(0))} + kQuietRun);
  EXPECT_EQ(coordinator.loadedCalendarWindow(), KingdomCoordinator::calendarWindow(noon(0), kParis));
  EXPECT_FALSE(coordinator.isRefreshing());

  sources.calls.clear();
  kingdom.advance(60'000);
  coordinator.refreshAll(noon(3), false, false, false);  // inside the window, 60 s after the run
  EXPECT_TRUE(sources.calls.isEmpty());
  EXPECT_FALSE(coordinator.isRefreshing());

  // 60 + 31 = 91 seconds after the first run, the pause between auxiliary runs is over. Day 3 is
  // still well inside the loaded window, so no window call comes before the run.
  kingdom.advance(31'000);
  coordinator.refreshAll(noon(3), false, false, false);
  EXPECT_EQ(sources.calls, kQuietRun);

  sources.calls.clear();
  // Forcing the calendar leaves the auxiliary throttle in place: a run has just ended, so the
  // window is the one thing read.
  coordinator.refreshAll(noon(3), false, true, false);  // forced: reloaded around the new date
  EXPECT_EQ(sources.calls, QStringList{windowCall(noon(3))});
  EXPECT_EQ(coordinator.loadedCalendarWindow(), KingdomCoordinator::calendarWindow(noon(3), kParis));

  sources.calls.clear();
  coordinator.refreshAll(noon(3), true, false, false);  // asking for reminders forces the run
  EXPECT_EQ(sources.calls, kRemindersRun);
}

// Worked through: day 85 + 35 = 120 is the last day held, so nothing loads, while day 86 + 35 =
// 121 falls outside and does. On the other side -85 - 35 = -120 is the first day held, and -86
// reaches -121.
TEST(KingdomCoordinator, TheNextWindowIsReadWhileTheDateHas35DaysOfThisOneOnEitherSide) {
  // The window around day 0 runs from day -120 to day 121 (exclusive).
  const struct {
    int day;
    bool loads;
  } cases[] = {{85, false}, {-85, false}, {86, true}, {-86, true}, {120, true}, {-121, true}};
  for (const auto& c : cases) {
    // A new bed for each day, because a load moves the window and would shift the limits for the
    // cases after it.
    CoordinatorBed kingdom;
    kingdom.bind();
    kingdom.coordinator->refreshAll(noon(0), false, false, false);
    kingdom.sources.calls.clear();
    kingdom.coordinator->refreshAll(noon(c.day), false, false, false);
    EXPECT_EQ(kingdom.sources.calls.contains(windowCall(noon(c.day))), c.loads) << c.day;
  }
}

TEST(KingdomCoordinator, AFullRefreshDuringAnotherIsDroppedButForADateItsWindowWillNotReach) {
  CoordinatorBed kingdom;
  kingdom.bind();
  // Holds the first refresh inside its window read, so that the next two calls arrive while it is
  // under way.
  kingdom.sources.held.hold = true;
  QCoro::Task<> first = kingdom.coordinator->refreshAll(noon(0), false, false, false);
  // Within the window on its way: nothing more; far beyond it: the week
  // turned to would never be read.
  EXPECT_TRUE(kingdom.coordinator->refreshAll(noon(30), true, true, true).isReady());
  // The dropped call returns a finished task at once, but its date is remembered: day 200 lies
  // past day 121, where the window being read ends. The running refresh reads that second window
  // before it goes on to its auxiliary run.
  EXPECT_TRUE(kingdom.coordinator->refreshAll(noon(200), true, true, true).isReady());
  EXPECT_TRUE(kingdom.coordinator->isRefreshing());
  kingdom.sources.held.hold = false;
  kingdom.releaseAll();
  EXPECT_TRUE(first.isReady());
  // The aux flags of the dropped ones are not kept.
  EXPECT_EQ(kingdom.sources.calls,
            QStringList{windowCall(noon(0))} + QStringList{windowCall(noon(200))} + kQuietRun);
  EXPECT_EQ(kingdom.coordinator->loadedCalendarWindow(),
            KingdomCoordinator::calendarWindow(noon(200), kParis));
  EXPECT_FALSE(kingdom.coordinator->isRefreshing());

  // Asked for during the auxiliary run, after the window was in.
  kingdom.sources.calls.clear();
  // Past the throttle, and with day 200 already loaded, the next refresh goes straight to its
  // auxiliary run, which is the stage this part needs to interrupt.
  kingdom.advance(91'000);
  kingdom.sources.held.hold = true;
  QCoro::Task<> second = kingdom.coordinator->refreshAll(noon(200), false, false, false);
  ASSERT_EQ(kingdom.sources.calls, kQuietRun);
  // The window now runs from day 80 to day 320, so day -10 is outside it. It is read once the
  // auxiliary run ends, and no second auxiliary run follows.
  kingdom.coordinator->refreshAll(noon(-10), false, false, false);
  kingdom.sources.held.hold = false;
  kingdom.releaseAll();
  EXPECT_TRUE(second.isReady());
  EXPECT_EQ(kingdom.sources.calls, kQuietRun + QStringList{windowCall(noon(-10))});
  EXPECT_EQ(kingdom.coordinator->loadedCalendarWindow(),
            KingdomCoordinator::calendarWindow(noon(-10), kParis));
  EXPECT_FALSE(kingdom.coordinator->isRefreshing());
}

TEST(KingdomCoordinator, RequestsDuringARunMakeOneFollowUpWithEveryWish) {
  CoordinatorBed kingdom;
  kingdom.bind();
  KingdomCoordinator& coordinator = *kingdom.coordinator;
  kingdom.sources.held.hold = true;
  coordinator.refreshAuxiliary(false, false);
  EXPECT_TRUE(coordinator.isAuxiliaryRefreshing());
  EXPECT_EQ(kingdom.sources.held.held(), 7);  // the seven refreshes run together
  // The wishes are merged flag by flag, with "or": none, reminders, then external give {true,
  // true}. A later request without a flag must not erase one already asked for.
  for (const auto& [reminders, external] : {std::pair{false, false}, {true, false}, {false, true}})
    EXPECT_TRUE(coordinator.refreshAuxiliary(reminders, external).isReady());
  EXPECT_EQ(coordinator.auxQueue().pending, (KingdomRefreshQueue::Request{true, true}));

  kingdom.sources.held.hold = false;
  kingdom.releaseAll();
  // Three requests, one follow-up: the run under way finishes with the flags it started with, and
  // the merged wishes go to a single run after it.
  EXPECT_EQ(kingdom.sources.calls, kQuietRun + kRemindersRun);
  EXPECT_FALSE(coordinator.isAuxiliaryRefreshing());
  EXPECT_EQ(kingdom.rebuilds, 1);  // binding: neither run changed anything
}

TEST(KingdomCoordinator, AForgeRefreshDuringARunLeavesAForcedAuxiliaryRequest) {
  CoordinatorBed kingdom;
  kingdom.bind();
  kingdom.sources.held.hold = true;
  kingdom.coordinator->refreshAuxiliary(false, false);
  // While a run is under way the forge does not call Linear itself; it queues an external request,
  // which the follow-up run carries out with its other sources.
  EXPECT_TRUE(kingdom.coordinator->refreshTicketForge().isReady());
  EXPECT_EQ(kingdom.coordinator->auxQueue().pending, (KingdomRefreshQueue::Request{false, true}));
  kingdom.sources.held.hold = false;
  kingdom.releaseAll();
  EXPECT_EQ(kingdom.sources.calls, kQuietRun + kForcedRun);

  kingdom.sources.calls.clear();
  kingdom.coordinator->refreshTicketForge();  // alone, it refreshes Linear only
  EXPECT_EQ(kingdom.sources.calls, (QStringList{"linear:1", "teams:0"}));
  EXPECT_EQ(kingdom.coordinator->lastAuxiliaryRefreshAt(), kingdom.bed.clock.now());
}

TEST(KingdomCoordinator, ChangesRebuild150MsAfterTheLastOneUnlessARunIsUnderWay) {
  CoordinatorBed kingdom;
  kingdom.bind();
  kingdom.sources.held.hold = true;
  kingdom.coordinator->refreshAuxiliary(false, false);
  // This change comes during the held run. The 200 ms that follow exceed the usual pause, yet the
  // count must stay at 1, or the same change would be built twice.
  kingdom.identity.setDisplayName(QStringLiteral("Camille"));
  kingdom.advance(200);
  EXPECT_EQ(kingdom.rebuilds, 1);  // the run rebuilds when it ends
  kingdom.sources.held.hold = false;
  kingdom.releaseAll();
  EXPECT_EQ(kingdom.rebuilds, 2);

  kingdom.identity.setDisplayName(QStringLiteral("Camille M"));
  kingdom.advance(100);
  // The second change restarts the pause. The first one, 100 ms earlier, would have been built 50
  // ms from here; instead the rebuild comes a full 150 ms after this line, with both changes in
  // it.
  kingdom.overrides.set(KingdomRealmID::family, TerritoryOverride::Scope::quest("q"));
  kingdom.advance(149);
  EXPECT_EQ(kingdom.rebuilds, 2);
  kingdom.advance(1);
  EXPECT_EQ(kingdom.rebuilds, 3);
  EXPECT_EQ(kingdom.coordinator->snapshot()->territoryOverrides, kingdom.overrides.overrides());
  EXPECT_EQ(kingdom.coordinator->snapshot()->builtAt, kingdom.bed.clock.now());
}

TEST(KingdomCoordinator, APipelineAnnouncementReloadsTheWindowAndRebuilds) {
  CoordinatorBed kingdom;
  KingdomCoordinator& coordinator = *kingdom.coordinator;
  coordinator.integrationPipelineDidRefresh();
  EXPECT_TRUE(kingdom.sources.calls.isEmpty());  // unbound

  kingdom.bind();
  // The first announcement after binding reloads the window even though the pipeline has no items,
  // as there is no earlier load to compare them with.
  coordinator.integrationPipelineDidRefresh();
  kingdom.published();
  EXPECT_EQ(kingdom.sources.calls, QStringList{"reload"});
  EXPECT_EQ(kingdom.rebuilds, 1);  // the window reloaded as it was
  // A changed value with the same pipeline items separates the two decisions: the snapshot is
  // rebuilt, but the window is not reloaded.
  kingdom.sources.values.allDayQuests = {questOn(QStringLiteral("quest_a"), kingdom.bed.clock.now(), 0)};
  coordinator.integrationPipelineDidRefresh();
  kingdom.published();
  EXPECT_EQ(kingdom.rebuilds, 2);
  // The same items as at the last load: the window holds them already.
  EXPECT_EQ(kingdom.sources.calls, QStringList{"reload"});
  IntegrationPipelineItem item;
  item.id = QStringLiteral("p1");
  kingdom.sources.values.pipelineItems = {item};
  coordinator.integrationPipelineDidRefresh();
  kingdom.published();
  EXPECT_EQ(kingdom.sources.calls, (QStringList{"reload", "reload"}));
  EXPECT_EQ(kingdom.rebuilds, 3);
}

TEST(KingdomCoordinator, ARefreshOutlivingTheCoordinatorEndsWithoutIt) {
  CoordinatorBed kingdom;
  kingdom.bind();
  kingdom.sources.held.hold = true;
  // The returned tasks are discarded, which does not cancel them: QCoro lets a detached coroutine
  // run to its end. Once resumed, they must notice that the coordinator is gone before touching
  // its state.
  kingdom.coordinator->refreshAll(noon(0), false, false, false);
  kingdom.coordinator->refreshTicketForge();
  kingdom.coordinator.reset();
  kingdom.sources.held.hold = false;
  kingdom.releaseAll();  // the forge's calls run on; no window is recorded, no run or rebuild follows
  EXPECT_EQ(kingdom.sources.calls, (QStringList{windowCall(noon(0)), "linear:1", "teams:0"}));
  EXPECT_EQ(kingdom.rebuilds, 1);
}

// The 25-second loop refreshes the sources over and over: a run that finds
// them as they were, at a moment that changes nothing, builds nothing.
TEST(KingdomCoordinator, ARunRebuildsOnlyWhenTheSourcesOrTheMomentChangedWhatItWorksFrom) {
  CoordinatorBed kingdom;  // 10:00 in Paris
  kingdom.bind();
  KingdomSnapshotSources& values = kingdom.sources.values;
  const QDateTime start = kingdom.bed.clock.now();
  const auto at = [&](int minutes) { return start.addSecs(minutes * 60); };
  const auto runAt = [&](int minutes) {
    // Moves the clock by the gap between where it stands and the wanted minute, so minutes must be
    // given in rising order.
    kingdom.advance(start.msecsTo(at(minutes)) - start.msecsTo(kingdom.bed.clock.now()));
    // Called directly because refreshAll would throttle runs that are a minute apart, such as
    // minutes 120 and 121.
    kingdom.coordinator->refreshAuxiliary(false, false);
    kingdom.published();
    return kingdom.rebuilds;
  };
  EXPECT_EQ(runAt(1), 1);
  // With the start at 10:00, the meeting runs from minute 120 to 150, that is 12:00 to 12:30. The
  // reminder is due at minute 1440 + 200, so it comes within a day at minute 200. Midnight is
  // minute 14 * 60 = 840.
  values.quests = {questOn(QStringLiteral("quest_meeting"), at(120), 30)};
  SideQuest reminder;
  reminder.id = QStringLiteral("r");
  reminder.due = at(60 * 24 + 200);
  values.reminders = {reminder};
  EXPECT_EQ(runAt(2), 2);  // new sources
  const struct {
    int minute;
    int rebuilds;
    const char* why;
  } cases[] = {
      {3, 2, "nothing changed"},
      {119, 2, "the meeting has not started"},
      {120, 3, "the meeting starts"},
      {121, 4, "a moment past its start, compared finer than the millisecond"},
      {140, 4, "under way"},
      {150, 5, "it ends"},
      {180, 6, "a moment past its end"},
      {199, 6, "the reminder is due in more than a day"},
      {200, 7, "the reminder comes within a day"},
      {201, 8, "a moment past that"},
      {13 * 60, 8, "nothing until midnight"},
      {14 * 60, 9, "a new day in Paris"},
  };
  // The cases share one bed and the counts are running totals, so their order matters. A boundary
  // costs two rebuilds, one at the exact moment and one at the first run past it: 120 and 121, 150
  // and 180, 200 and 201.
  for (const auto& c : cases) EXPECT_EQ(runAt(c.minute), c.rebuilds) << c.why;
}

// The sources tell what the collected values hold; a store beside them that
// the rebuild's steps read (the campaigns, the guild) is seen only through
// its signals.
TEST(KingdomCoordinator, AChangeOfASourceOutsideTheValuesRebuildsThem) {
  // Bound by hand rather than through the bed, to add to the watched objects a store whose content
  // is not part of the collected values.
  CoordinatorBed kingdom;
  MemoryPreferences beside;
  kingdom.coordinator->bind(kingdom.sources, nullptr, nullptr, {&kingdom.overrides, &beside});
  kingdom.published();
  const TerritoryOverrides before = kingdom.overrides.overrides();
  kingdom.overrides.set(KingdomRealmID::family, TerritoryOverride::Scope::quest("q"));
  kingdom.advance(200);
  EXPECT_EQ(kingdom.rebuilds, 2);
  kingdom.overrides.commit(before);  // set back within the pause: the values are as built
  kingdom.overrides.set(KingdomRealmID::family, TerritoryOverride::Scope::quest("q"));
  kingdom.advance(200);
  EXPECT_EQ(kingdom.rebuilds, 2);
  // No collected value differs here, so the comparison that skipped the previous rebuild cannot
  // see this change; the signal alone has to force one.
  beside.set(QStringLiteral("k"), true);
  kingdom.advance(200);
  EXPECT_EQ(kingdom.rebuilds, 3);
}

// The day's calendar figures stay put while the window shown does not hold
// today (the calendar's page turned months on): the counts and the day's
// load are those of the last window that held it. A folder that cannot be
// read counts nothing, and a window back on today counts again.
TEST(KingdomCoordinator, TheDaysCalendarFiguresStayWhileTheWindowIsAwayFromToday) {
  // Declared before the bed so that it is destroyed after it, since the services refer to these
  // steps.
  RecordingSteps steps;
  CoordinatorBed kingdom([&](KingdomServices& services) { steps.plugInto(services); });  // 10:00 in Paris
  KingdomSnapshotSources& values = kingdom.sources.values;
  const QDateTime now = kingdom.bed.clock.now();
  // At 11:00 and 14:00 Paris time, both meetings fall on the current day, which gives the counts
  // of 2 below.
  values.quests = {questOn(QStringLiteral("quest_standup"), now.addSecs(3600), 30),
                   questOn(QStringLiteral("quest_review"), now.addSecs(4 * 3600), 90)};
  kingdom.bind();
  const KingdomRealmSnapshot today = *kingdom.coordinator->snapshot();
  ASSERT_EQ(today.spot(KingdomRealmID::personal).count, 2);
  ASSERT_EQ(today.spot(KingdomRealmID::deadlines).count, 2);
  const std::optional<Capacity::Assessment> todaysLoad = steps.kept;
  ASSERT_TRUE(todaysLoad);
  ASSERT_GT(todaysLoad->score, 0);
  // Gathers the figures that must stand still into one tuple, so that a single comparison covers
  // the counts, the totals and today's events.
  const auto figures = [](const KingdomRealmSnapshot& snap) {
    return std::make_tuple(snap.spots, snap.personalTotal, snap.outsideTotal,
                           snap.todayEvents(snap.builtAt, kParis));
  };

  // The cases run in turn on the same bed. The unreadable folder must bring the count down to 0
  // rather than keep the held 2, and the last case must then count 1 from the window just read.
  const struct {
    const char* why;
    SourceReadState calendar;
    QList<Quest> quests;
    bool held;
  } cases[] = {
      {"a window four months on",
       SourceReadState::loading,
       {questOn(QStringLiteral("quest_far"), now.addDays(130), 60)},
       true},
      {"the folder unreadable", SourceReadState::unreadable, {}, false},
      {"a window around today again, one meeting gone", SourceReadState::read, {today.quests.at(0)}, false},
  };
  for (const auto& c : cases) {
    values.read.calendar = c.calendar;
    values.quests = c.quests;
    kingdom.rebuild(false);
    const KingdomRealmSnapshot snap = *kingdom.coordinator->snapshot();
    if (c.held) {
      EXPECT_EQ(figures(snap), figures(today)) << c.why;
      EXPECT_EQ(steps.kept, todaysLoad) << c.why;
    } else {
      EXPECT_EQ(snap.spot(KingdomRealmID::personal).count, c.quests.size()) << c.why;
    }
  }
}
