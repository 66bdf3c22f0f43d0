/*
 * Builds the stores over one set of folders, one clock and one set of preferences, links those
 * that read each other, and passes them to a calendar view as a list of addresses. A test builds
 * the profile, makes the view from stores(), then calls homeRefreshed() to wait for the view's
 * background work. The list points into the profile, so the profile must outlive whatever still
 * uses it.
 */
#pragma once
// The kingdom's own stores over a profile's folders, one each for the
// process, as the application makes them, and the home's store list over
// them.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "data/expedition_store.h"
#include "data/focus_mode_service.h"
#include "data/world_quests_store.h"
#include "kingdom/core/kingdom_coordinator.h"
#include "kingdom/panels/kingdom_rest_store.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_cosmetics_store.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/stores/kingdom_journey_store.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/shortcuts/recording_focus_hooks.h"

// Declaration order is construction order: chronicle comes before campaigns, campaigns before
// journey, and focusHooks before focusMode, because the later one is handed the earlier.
// Destruction runs the other way, so a user goes before what it uses.
struct KingdomProfile {
  KingdomCampaignChronicleStore chronicle;
  KingdomCampaignStore campaigns;
  KingdomJourneyStore journey;
  KingdomRestStore rest;
  KingdomGiverAliasStore giverAliases;
  KingdomCosmeticsStore cosmetics;
  KingdomWeeklyBossStore weeklyBoss;
  ExpeditionStore expeditions;
  RecordingFocusHooks focusHooks;
  FocusModeService focusMode;
  WorldQuestsStore worldQuests;

  // The clock is read here once for the expeditions' starting instant, so a test that cares about
  // that instant sets its clock first.
  KingdomProfile(const AppFolders& folders, const Clock& clock, Preferences& prefs)
      : chronicle(folders, clock),
        campaigns(folders, clock, chronicle),
        journey(folders, clock, &campaigns),
        rest(folders, clock),
        giverAliases(folders, clock, prefs),
        cosmetics(folders, clock),
        weeklyBoss(folders, clock),
        expeditions(folders, clock, Instant::fromDateTime(clock.now())),
        focusMode(prefs, focusHooks),
        worldQuests(folders, clock) {}

  KingdomCalendarView::KingdomStores stores(KingdomTerritoryOverrideStore& overrides,
                                            KingdomQuestBoardSeenStore& seen) {
    KingdomCalendarView::KingdomStores out{overrides, seen, &campaigns};
    out.journey = &journey;
    out.rest = &rest;
    out.giverAliases = &giverAliases;
    out.cosmetics = &cosmetics;
    out.weeklyBoss = &weeklyBoss;
    out.expeditions = &expeditions;
    out.focusMode = &focusMode;
    out.worldQuests = &worldQuests;
    return out;
  }
};

// Runs the scheduler until the home's refresh, the auxiliary one and the
// snapshot's build on the pool are over, five seconds at most; whether they
// ended.
inline bool homeRefreshed(KingdomCalendarView& home, ManualScheduler& scheduler) {
  const QDeadlineTimer deadline(5000);
  for (;;) {
    scheduler.runDue();
    if (!home.coordinator().isRefreshing() && !home.coordinator().isAuxiliaryRefreshing() &&
        !home.coordinator().isRebuilding())
      return true;
    // Tested after the flags, so work that ends during the last pass still counts as ended.
    if (deadline.hasExpired()) return false;
    // Calls queued to this thread from the pool are delivered only while events are processed;
    // without this the flags might not change.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The short sleep leaves the pool time to work instead of spinning here.
    QThread::msleep(2);
  }
}
