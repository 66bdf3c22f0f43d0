#include "kingdom/core/kingdom_coordinator.h"

#include <gtest/gtest.h>

#include "kingdom/core/testing/kingdom_coordinator_bed.h"

namespace {

const QTimeZone kParis("Europe/Paris");

QDateTime noon(int daysFromAnchor) {
  return QDateTime(QDate(2025, 3, 4).addDays(daysFromAnchor), QTime(12, 0), kParis);
}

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
  kingdom.coordinator->rebuildSnapshot(true);
  EXPECT_FALSE(kingdom.coordinator->snapshot().has_value());  // unbound: nothing to build from

  kingdom.bind();
  ASSERT_TRUE(kingdom.coordinator->snapshot().has_value());
  EXPECT_EQ(kingdom.coordinator->snapshot()->revision, 1u);
  RecordingSources other;
  kingdom.coordinator->bind(other, nullptr, nullptr, {});
  EXPECT_EQ(kingdom.rebuilds, 1);
  kingdom.coordinator->rebuildSnapshot(false);
  EXPECT_EQ(kingdom.coordinator->snapshot()->revision, 2u);
}

TEST(KingdomCoordinator, LoadsTheWindowOnceAndThrottlesAuxiliaryRuns) {
  CoordinatorBed kingdom;
  kingdom.bind();
  auto& sources = kingdom.sources;
  KingdomCoordinator& coordinator = *kingdom.coordinator;

  coordinator.refreshAll(noon(0), false, false, false);
  EXPECT_EQ(sources.calls, QStringList{windowCall(noon(0))} + kQuietRun);
  EXPECT_EQ(coordinator.loadedCalendarWindow(), KingdomCoordinator::calendarWindow(noon(0), kParis));
  EXPECT_FALSE(coordinator.isRefreshing());

  sources.calls.clear();
  kingdom.advance(60'000);
  coordinator.refreshAll(noon(3), false, false, false);  // inside the window, 60 s after the run
  EXPECT_TRUE(sources.calls.isEmpty());
  EXPECT_FALSE(coordinator.isRefreshing());

  kingdom.advance(31'000);
  coordinator.refreshAll(noon(3), false, false, false);
  EXPECT_EQ(sources.calls, kQuietRun);

  sources.calls.clear();
  coordinator.refreshAll(noon(3), false, true, false);  // forced: reloaded around the new date
  EXPECT_EQ(sources.calls, QStringList{windowCall(noon(3))});
  EXPECT_EQ(coordinator.loadedCalendarWindow(), KingdomCoordinator::calendarWindow(noon(3), kParis));

  sources.calls.clear();
  coordinator.refreshAll(noon(3), true, false, false);  // asking for reminders forces the run
  EXPECT_EQ(sources.calls, kRemindersRun);
}

TEST(KingdomCoordinator, TheWindowReachesFrom120DaysBeforeTo121DaysAfter) {
  const struct {
    int day;
    bool loads;
  } cases[] = {{120, false}, {-120, false}, {121, true}, {-121, true}};
  for (const auto& c : cases) {
    CoordinatorBed kingdom;
    kingdom.bind();
    kingdom.coordinator->refreshAll(noon(0), false, false, false);
    kingdom.sources.calls.clear();
    kingdom.coordinator->refreshAll(noon(c.day), false, false, false);
    EXPECT_EQ(kingdom.sources.calls.contains(windowCall(noon(c.day))), c.loads) << c.day;
  }
}

TEST(KingdomCoordinator, AFullRefreshDuringAnotherIsDropped) {
  CoordinatorBed kingdom;
  kingdom.bind();
  kingdom.sources.held.hold = true;
  QCoro::Task<> first = kingdom.coordinator->refreshAll(noon(0), false, false, false);
  QCoro::Task<> second = kingdom.coordinator->refreshAll(noon(200), true, true, true);
  EXPECT_TRUE(second.isReady());
  EXPECT_TRUE(kingdom.coordinator->isRefreshing());
  kingdom.sources.held.hold = false;
  kingdom.sources.releaseAll();
  EXPECT_TRUE(first.isReady());
  EXPECT_EQ(kingdom.sources.calls, QStringList{windowCall(noon(0))} + kQuietRun);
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
  for (const auto& [reminders, external] : {std::pair{false, false}, {true, false}, {false, true}})
    EXPECT_TRUE(coordinator.refreshAuxiliary(reminders, external).isReady());
  EXPECT_EQ(coordinator.auxQueue().pending, (KingdomRefreshQueue::Request{true, true}));

  kingdom.sources.held.hold = false;
  kingdom.sources.releaseAll();
  EXPECT_EQ(kingdom.sources.calls, kQuietRun + kRemindersRun);
  EXPECT_FALSE(coordinator.isAuxiliaryRefreshing());
  EXPECT_EQ(kingdom.rebuilds, 3);  // binding, then one per run
}

TEST(KingdomCoordinator, AForgeRefreshDuringARunLeavesAForcedAuxiliaryRequest) {
  CoordinatorBed kingdom;
  kingdom.bind();
  kingdom.sources.held.hold = true;
  kingdom.coordinator->refreshAuxiliary(false, false);
  EXPECT_TRUE(kingdom.coordinator->refreshTicketForge().isReady());
  EXPECT_EQ(kingdom.coordinator->auxQueue().pending, (KingdomRefreshQueue::Request{false, true}));
  kingdom.sources.held.hold = false;
  kingdom.sources.releaseAll();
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
  kingdom.identity.setDisplayName(QStringLiteral("Camille"));
  kingdom.advance(200);
  EXPECT_EQ(kingdom.rebuilds, 1);  // the run rebuilds when it ends
  kingdom.sources.held.hold = false;
  kingdom.sources.releaseAll();
  EXPECT_EQ(kingdom.rebuilds, 2);

  kingdom.identity.setDisplayName(QStringLiteral("Camille M"));
  kingdom.advance(100);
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
  coordinator.integrationPipelineDidRefresh();
  EXPECT_EQ(kingdom.sources.calls, QStringList{"reload"});
  EXPECT_EQ(kingdom.rebuilds, 2);
}

TEST(KingdomCoordinator, ARefreshOutlivingTheCoordinatorEndsWithoutIt) {
  CoordinatorBed kingdom;
  kingdom.bind();
  kingdom.sources.held.hold = true;
  kingdom.coordinator->refreshAll(noon(0), false, false, false);
  kingdom.coordinator->refreshTicketForge();
  kingdom.coordinator.reset();
  kingdom.sources.held.hold = false;
  kingdom.sources.releaseAll();  // the forge's calls run on; no window is recorded, no run or rebuild follows
  EXPECT_EQ(kingdom.sources.calls, (QStringList{windowCall(noon(0)), "linear:1", "teams:0"}));
  EXPECT_EQ(kingdom.rebuilds, 1);
}
