// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/kingdom_home_inputs.h"
#include "data/expedition_store.h"
#include "data/focus_mode_service.h"
#include "data/tovik_store.h"
#include "data/world_quests_store.h"
#include "kingdom/core/kingdom_coordinator.h"
#include "kingdom/core/testing/coordinator_publication.h"
#include "kingdom/panels/kingdom_rest_store.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_cosmetics_store.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/stores/kingdom_journey_store.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/testing/kingdom_profile.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/shortcuts/recording_focus_hooks.h"

namespace {

// The application launched, its kingdom home shown and left to refresh, and
// quit, as often as a test likes over the same profile.
struct KingdomHomeRestartTest : ::testing::Test, KingdomAppTestBed {
  std::unique_ptr<KingdomProfile> kingdom;
  std::unique_ptr<KingdomCalendarView> home;

  void SetUp() override { DesktopMotion::overrideForTesting(false); }
  void TearDown() override {
    quit();
    DesktopMotion::overrideForTesting(std::nullopt);
  }

  void quit() {
    home.reset();
    kingdom.reset();
    app.reset();
  }
  // Launches and waits until the home's first refresh and the changes it
  // brought have settled, ten seconds on.
  bool launch() {
    quit();
    startApp();
    kingdom = std::make_unique<KingdomProfile>(folders, clock, prefs);
    home = std::make_unique<KingdomCalendarView>(homeInputs(nullptr), kingdom->stores(*overrides, *seen));
    home->resize(1440, 900);
    home->show();
    const bool settled = homeRefreshed(*home, scheduler);
    for (int i = 0; i < 20; ++i) {
      scheduler.advance(std::chrono::milliseconds(500));
      QCoreApplication::processEvents();
    }
    return settled;
  }

  // Every file of the profile's data folder, by name.
  QMap<QString, QByteArray> files() const {
    QMap<QString, QByteArray> out;
    const QDir dir(folders.dataDir());
    for (const QString& name : dir.entryList(QDir::Files)) {
      QFile file(dir.filePath(name));
      if (file.open(QIODevice::ReadOnly)) out.insert(name, file.readAll());
    }
    return out;
  }
};

}  // namespace

// The week's boss stands on a to-do overdue since yesterday. A second launch
// reads the same calendars: nothing the user did happened in between, so the
// character, the chronicle and the files stay as the first launch left them.
TEST_F(KingdomHomeRestartTest, ASecondLaunchOverTheSameProfileChangesNothing) {
  calendars.setReminders({overdueToDo()});

  ASSERT_TRUE(launch());
  ASSERT_TRUE(kingdom->weeklyBoss.boss());
  ASSERT_EQ(kingdom->weeklyBoss.boss()->objectives.size(), 1);
  EXPECT_FALSE(kingdom->weeklyBoss.boss()->objectives.first().completed);
  const CharacterSnapshot character = *app->character().payload();
  const QList<WeeklyBossChronicleEntry> chronicle = kingdom->weeklyBoss.chronicle();
  const QMap<QString, QByteArray> before = files();
  ASSERT_TRUE(before.contains(QString::fromLatin1(KingdomWeeklyBossStore::kFileName)));
  ASSERT_TRUE(before.contains(QString::fromLatin1(WorldQuestsStore::kFileName)));

  ASSERT_TRUE(launch());
  EXPECT_FALSE(kingdom->weeklyBoss.boss()->objectives.first().completed);
  EXPECT_FALSE(kingdom->weeklyBoss.boss()->finalCredited);
  EXPECT_EQ(app->character().payload()->totalXp, character.totalXp);
  EXPECT_EQ(app->character().payload()->gold, character.gold);
  EXPECT_EQ(*app->character().payload(), character);
  EXPECT_EQ(kingdom->weeklyBoss.chronicle(), chronicle);
  const QMap<QString, QByteArray> after = files();
  EXPECT_EQ(after.keys(), before.keys());
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    EXPECT_EQ(after.value(it.key()), it.value()) << qPrintable(it.key());
  for (const FakeEventStore::Write& write : calendars.writes())
    EXPECT_NE(write.kind, FakeEventStore::Write::Kind::completeReminder);
}
