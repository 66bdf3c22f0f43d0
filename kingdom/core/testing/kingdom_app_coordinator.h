#pragma once
// The kingdom's coordinator over the whole app's stores as each launch of
// the app runs it, with the campaign, world-quest and weekly-boss stores over
// the profile's folder: what a test of the kingdom's rewards over the app a
// KingdomAppTestBed started needs.

#include <QTest>

#include <memory>

#include "data/world_quests_store.h"
#include "kingdom/core/kingdom_coordinator.h"
#include "kingdom/core/kingdom_store_access.h"
#include "kingdom/core/testing/coordinator_publication.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store_step.h"

struct KingdomAppCoordinator {
  std::unique_ptr<KingdomCampaignChronicleStore> chronicle;
  std::unique_ptr<KingdomCampaignStore> campaigns;
  std::unique_ptr<WorldQuestsStore> worldQuests;
  std::unique_ptr<KingdomWorldQuestsStoreStep> worldQuestsStep;
  std::unique_ptr<KingdomWeeklyBossStore> weeklyBoss;
  std::unique_ptr<KingdomWeeklyBossStoreStep> weeklyBossStep;
  std::unique_ptr<KingdomStoreAccess> access;
  std::unique_ptr<KingdomCoordinator> coordinator;

  // Once the bed's app is started: the stores made anew over its folders
  // and the coordinator bound to them, which builds the first snapshot.
  void start(KingdomAppTestBed& bed) {
    TovikMacApp& app = *bed.app;
    chronicle = std::make_unique<KingdomCampaignChronicleStore>(bed.folders, bed.clock);
    campaigns = std::make_unique<KingdomCampaignStore>(bed.folders, bed.clock, *chronicle);
    worldQuests = std::make_unique<WorldQuestsStore>(bed.folders, bed.clock);
    worldQuestsStep = std::make_unique<KingdomWorldQuestsStoreStep>(*worldQuests);
    weeklyBoss = std::make_unique<KingdomWeeklyBossStore>(bed.folders, bed.clock);
    weeklyBossStep = std::make_unique<KingdomWeeklyBossStoreStep>(*weeklyBoss, campaigns.get());
    access = std::make_unique<KingdomStoreAccess>(
        KingdomStoreAccess::Stores{app.questStore(), app.reminders(), app.vault(), app.linearAuth(),
                                   app.connected().todoist(), app.pipeline(), app.guild()});
    KingdomServices services{*bed.overrides, app.identity(), bed.seen.get()};
    services.campaigns = campaigns.get();
    services.worldQuests = worldQuestsStep.get();
    services.weeklyBoss = weeklyBossStep.get();
    coordinator = std::make_unique<KingdomCoordinator>(services, bed.clock, bed.scheduler);
    coordinator->bind(*access, &app.character(), nullptr,
                      {&app.questStore(), &app.reminders(), &app.vault(), &app.linearAuth(),
                       &app.connected().todoist(), &app.pipeline()});
    waitForPublication(*coordinator);
  }
  // Before the app goes.
  void stop() {
    coordinator.reset();
    access.reset();
    weeklyBossStep.reset();
    weeklyBoss.reset();
    worldQuestsStep.reset();
    worldQuests.reset();
    campaigns.reset();
    chronicle.reset();
  }
  // Whether every refresh and rebuild under way ended within five seconds,
  // the scheduler run meanwhile.
  bool refreshed(ManualScheduler& scheduler) const {
    return QTest::qWaitFor(
        [&] {
          scheduler.runDue();
          return !coordinator->isRefreshing() && !coordinator->isAuxiliaryRefreshing() &&
                 !coordinator->isRebuilding();
        },
        5000);
  }
};
