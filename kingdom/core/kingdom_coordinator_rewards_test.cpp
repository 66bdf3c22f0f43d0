// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QFile>

#include "data/quest_store.h"
#include "data/tovik_store.h"
#include "kingdom/core/testing/kingdom_app_coordinator.h"
#include "rules/kingdom/side_quests.h"
#include "services/backend/backend_key.h"
#include "services/backend/backend_settings.h"
#include "services/connections/todoist_store.h"
#include "services/linear/linear_auth_store.h"
#include "services/openings/openings_service.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"

namespace {

// The kingdom's coordinator over the whole app's stores, and the world-quest
// and weekly-boss stores over the profile's folder: what each launch runs.
struct KingdomCoordinatorRewardsTest : ::testing::Test, KingdomAppTestBed, KingdomAppCoordinator {
  void SetUp() override { calendars.setReminders({overdueToDo()}); }
  void TearDown() override {
    calendars.releaseReminderReads();
    quit();
  }

  void quit() {
    stop();
    app.reset();
  }
  // The app and the kingdom made anew over the same folders and calendars;
  // binding builds the first snapshot.
  void launch() {
    quit();
    startApp();
    start(*this);
  }
  // Every source but the reminders has ended its first load.
  bool othersAnswered() const {
    return app->questStore().windowReadState() != SourceReadState::loading &&
           app->vault().readState() != SourceReadState::loading &&
           app->linearAuth().readState() != SourceReadState::loading &&
           app->connected().todoist().readState() != SourceReadState::loading &&
           app->pipeline().readState() != SourceReadState::loading;
  }
  bool refreshed() { return KingdomAppCoordinator::refreshed(scheduler); }
  qint64 xp() const { return app->character().payload()->totalXp; }
  qint64 gold() const { return app->character().payload()->gold; }
  QByteArray file(const char* name) const {
    QFile f(folders.dataFile(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

}  // namespace

// A board drawn and judged before the sources answer finds every objective
// met (no overdue reminder, no deadline, nothing left in the vault) and pays
// the day to a hero who did nothing.
TEST_F(KingdomCoordinatorRewardsTest, AFirstLaunchPaysNoWorldQuestWhileTheRemindersLoad) {
  calendars.holdReminderReads();
  launch();
  const qint64 xp0 = xp(), gold0 = gold();
  EXPECT_FALSE(worldQuests->board()) << "drawn before any source answered";

  coordinator->refreshAll(clock.now(), false, false, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return othersAnswered(); }, 5000));
  EXPECT_EQ(app->reminders().readState(), SourceReadState::loading);
  // The pipeline announces its answer: a rebuild while the reminders still load.
  coordinator->integrationPipelineDidRefresh();
  ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator->snapshot()->revision >= 2; }, 5000));
  EXPECT_FALSE(worldQuests->board());
  EXPECT_FALSE(coordinator->snapshot()->worldQuestsBoard);
  EXPECT_EQ(xp(), xp0);

  calendars.releaseReminderReads();
  ASSERT_TRUE(refreshed());
  ASSERT_TRUE(worldQuests->board());
  const WorldQuests::DailyBoard board = *worldQuests->board();
  EXPECT_EQ(board.dayKey, QStringLiteral("2025-03-17"));
  EXPECT_FALSE(board.chestCredited);
  for (const WorldQuests::Objective& objective : board.objectives) {
    // The reminder is overdue: "Garder zéro rappel en retard ce soir" is not met.
    if (objective.kind == WorldQuests::ObjectiveKind::remindersOverdue ||
        objective.kind == WorldQuests::ObjectiveKind::deadlineClear) {
      EXPECT_FALSE(objective.completed) << qPrintable(objective.id);
      EXPECT_FALSE(objective.credited) << qPrintable(objective.id);
    }
  }
  EXPECT_TRUE(
      std::any_of(board.objectives.cbegin(), board.objectives.cend(), [](const WorldQuests::Objective& o) {
        return o.kind == WorldQuests::ObjectiveKind::remindersOverdue;
      }));
  qint64 paid = 0, paidGold = 0;
  for (const WorldQuests::Objective& objective : board.objectives) {
    if (!objective.credited) continue;
    paid += objective.xpReward;
    paidGold += objective.goldReward;
  }
  // Only what was read and truly empty (no vault here) is paid.
  EXPECT_EQ(xp(), xp0 + paid);
  EXPECT_EQ(gold(), gold0 + paidGold);
  ASSERT_TRUE(coordinator->snapshot()->worldQuestsBoard);
  EXPECT_EQ(*coordinator->snapshot()->worldQuestsBoard, board);
}

// A user with no Kelvara server (the default build), an empty calendar and
// nothing else set up: every source is read and empty, so the day's three
// objectives are met at once and paid with their chest, once, the next
// launch paying nothing more.
TEST_F(KingdomCoordinatorRewardsTest, WithoutAServerTheEmptyDaysBoardIsJudgedAndPaidOnce) {
  calendars.setReminders({});
  launch();
  ASSERT_FALSE(app->openings().isConfigured());
  const qint64 xp0 = xp(), gold0 = gold();
  coordinator->refreshAll(clock.now(), false, false, false);
  ASSERT_TRUE(refreshed());
  EXPECT_EQ(app->pipeline().readState(), SourceReadState::read);
  EXPECT_TRUE(coordinator->snapshot()->sourcesRead.allRead());

  ASSERT_TRUE(worldQuests->board());
  const WorldQuests::DailyBoard board = *worldQuests->board();
  using K = WorldQuests::ObjectiveKind;
  ASSERT_EQ(board.objectives.size(), 3);
  EXPECT_EQ(board.objectives[0].kind, K::remindersOverdue);
  EXPECT_EQ(board.objectives[1].kind, K::deadlineClear);
  EXPECT_EQ(board.objectives[2].kind, K::vaultTasks);
  for (const WorldQuests::Objective& objective : board.objectives) {
    EXPECT_TRUE(objective.completed) << qPrintable(objective.id);
    EXPECT_TRUE(objective.credited) << qPrintable(objective.id);
  }
  EXPECT_TRUE(board.chestCredited);
  // 40 + 45 + 20 XP and 12 + 14 + 6 gold, and the chest as much again.
  EXPECT_EQ(xp(), xp0 + 2 * 105);
  EXPECT_EQ(gold(), gold0 + 2 * 32);
  const QStringList receipts = app->character().payload()->worldQuestRewardReceiptIDs;
  EXPECT_EQ(receipts.size(), 4);
  EXPECT_TRUE(receipts.contains(QStringLiteral("wq:2025-03-17:deadlineClear")));
  EXPECT_TRUE(receipts.contains(QStringLiteral("wq-chest:2025-03-17")));

  launch();
  coordinator->refreshAll(clock.now(), false, false, false);
  ASSERT_TRUE(refreshed());
  coordinator->rebuildSnapshot(true);
  waitForPublication(*coordinator);
  EXPECT_EQ(xp(), xp0 + 2 * 105);
  EXPECT_EQ(gold(), gold0 + 2 * 32);
  EXPECT_EQ(app->character().payload()->worldQuestRewardReceiptIDs, receipts);
}

// A server configured that fails: the pipeline's items are unknown, so no
// deadline is known to be cleared; what the other sources read is paid.
TEST_F(KingdomCoordinatorRewardsTest, AFailingServerLeavesTheDeadlinesUnjudged) {
  calendars.setReminders({});
  BackendStandin standin;
  standin.listen();
  StandinScript::load(StandinScript::defaultScript(), standin);
  StandinScript::load(R"({"routes": [
    {"method": "GET", "path": "/api/integrations/pipeline", "status": 503, "json": {"error": "down"}}]})",
                      standin);
  prefs.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), standin.root().toString());
  keychain.set(BackendKey::issuedBy(QStringLiteral("standin-key"), standin.root()).encode(),
               QString::fromLatin1(OpeningsService::kApiKeyItem));
  launch();
  const qint64 xp0 = xp();
  coordinator->refreshAll(clock.now(), false, false, false);
  ASSERT_TRUE(refreshed());
  EXPECT_EQ(app->pipeline().readState(), SourceReadState::unreadable);

  ASSERT_TRUE(worldQuests->board());
  const WorldQuests::DailyBoard board = *worldQuests->board();
  qint64 paid = 0;
  for (const WorldQuests::Objective& objective : board.objectives) {
    const bool deadlines = objective.kind == WorldQuests::ObjectiveKind::deadlineClear;
    EXPECT_EQ(objective.completed, !deadlines) << qPrintable(objective.id);
    EXPECT_EQ(objective.credited, !deadlines) << qPrintable(objective.id);
    if (objective.credited) paid += objective.xpReward;
  }
  EXPECT_TRUE(std::any_of(board.objectives.cbegin(), board.objectives.cend(), [](const auto& o) {
    return o.kind == WorldQuests::ObjectiveKind::deadlineClear;
  }));
  EXPECT_FALSE(board.chestCredited);
  EXPECT_EQ(xp(), xp0 + paid);
  quit();
}

// The week's boss stands on the overdue to-do. At the next launch the
// reminders list nothing until they have loaded: the to-do has not left the
// overdue risks, it has not been read yet.
TEST_F(KingdomCoordinatorRewardsTest, ARestartDoesNotDefeatTheWeeklyBossWhileTheRemindersLoad) {
  launch();
  coordinator->refreshAll(clock.now(), false, false, false);
  ASSERT_TRUE(refreshed());
  ASSERT_TRUE(weeklyBoss->boss());
  ASSERT_EQ(weeklyBoss->boss()->objectives.size(), 1);
  EXPECT_EQ(weeklyBoss->boss()->objectives.first().id,
            QStringLiteral("risk:reminder:famille/todo-vaccin.ics"));
  EXPECT_FALSE(weeklyBoss->boss()->objectives.first().completed);
  const QByteArray bossFile = file(KingdomWeeklyBossStore::kFileName);
  ASSERT_FALSE(bossFile.isEmpty());

  calendars.holdReminderReads();
  launch();
  const qint64 xp0 = xp(), gold0 = gold();
  coordinator->refreshAll(clock.now(), false, false, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return othersAnswered(); }, 5000));
  coordinator->integrationPipelineDidRefresh();
  ASSERT_TRUE(QTest::qWaitFor([&] { return coordinator->snapshot()->revision >= 2; }, 5000));
  ASSERT_TRUE(weeklyBoss->boss());
  EXPECT_FALSE(weeklyBoss->boss()->objectives.first().completed);
  EXPECT_FALSE(weeklyBoss->boss()->finalCredited);

  calendars.releaseReminderReads();
  ASSERT_TRUE(refreshed());
  EXPECT_FALSE(weeklyBoss->boss()->objectives.first().completed);
  EXPECT_EQ(xp(), xp0);
  EXPECT_EQ(gold(), gold0);
  EXPECT_TRUE(app->character().payload()->weeklyBossRewardReceiptIDs.isEmpty());
  EXPECT_EQ(file(KingdomWeeklyBossStore::kFileName), bossFile);

  // Ticked for real: the boss falls, once.
  SideQuest quest = app->reminders().sideQuests().first();
  bool done = false;
  [&]() -> QCoro::Task<> {
    co_await app->reminders().complete(quest, app->character());
    done = true;
  }();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
  coordinator->rebuildSnapshot(false);
  waitForPublication(*coordinator);
  EXPECT_TRUE(weeklyBoss->boss()->finalCredited);
  EXPECT_EQ(app->character().payload()->weeklyBossRewardReceiptIDs,
            QStringList{QStringLiteral("weekboss-final:2025-W12:2025-W12")});
  EXPECT_GE(xp(), xp0 + 200 + SideQuests::reward(quest.priority).xp);  // the day's world quests may follow
}
