#include "app/menu_bar_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "data/desktop_quest_notifier.h"
#include "data/rpg_reminder_store.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/notifications/desktop_notification_center.h"
#include "platform/notifications/fake_notification_server.h"
#include "rules/calendar/display_preferences.h"
#include "rules/kingdom/tovik_sync_payload.h"

namespace {

// Plays what it is told to, or refuses it (a scene already running).
struct FakeStage : OverlayStage {
  bool accepts = true;
  QStringList asked;  // the messages, accepted or not
  bool play(const OverlayScene& scene) override {
    EXPECT_EQ(scene.kind, OverlayScene::Kind::griffonFlyby);
    asked.append(scene.message);
    return accepts;
  }
};

// The lines the clock writes to the log while alive.
struct LogLines {
  static inline QStringList lines;
  QtMessageHandler previous;
  LogLines() {
    lines.clear();
    previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { lines.append(message); });
  }
  ~LogLines() { qInstallMessageHandler(previous); }
};

// Monday 2025-03-17 in Paris.
QDateTime monday(const char* time) {
  return QDateTime(QDate(2025, 3, 17),
                   QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")),
                   QTimeZone("Europe/Paris"))
      .toUTC();
}

Quest quest(const char* id, const QDateTime& start, qint64 minutes = 30) {
  Quest q = questAt(QString::fromLatin1(id), "2025-03-17T00:00:00Z", minutes);
  q.name = QStringLiteral("Revue");
  q.emoji = QStringLiteral("🗡️");
  q.startDate = Instant::fromDateTime(start);
  return q;
}

struct MenuBarModelTest : ::testing::Test {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  FakeStage stage;
  MenuBarModel model{store};

  MenuBarModelTest() {
    model.setStage(&stage);
    // The phone published a day snapshot: the herald can run.
    f.cloud.set(QStringLiteral("snapshot.v1"), QByteArray("{}"));
  }

  void at(const char* time) { f.clock.setNow(monday(time)); }
  void show(const QList<Quest>& quests, QuestSource source = QuestSource::agenda) {
    store.setQuests(quests);
    store.setSource(source);
  }
  void menagerie(bool on) { f.preferences.set(QStringLiteral("menagerieEnabled"), on); }
};

TEST_F(MenuBarModelTest, TheTitleFollowsTheNextQuest) {
  QSignalSpy changed(&model, &MenuBarModel::changed);
  at("17:00:00");
  show({quest("quest_late", monday("19:00:00")), quest("quest_r", monday("18:01:00"))});
  model.refresh();
  ASSERT_TRUE(model.next());
  EXPECT_EQ(model.next()->id, QStringLiteral("quest_r"));
  EXPECT_EQ(model.subtitle(), QStringLiteral("dans 1 h 1"));
  EXPECT_EQ(model.barTitle(), QStringLiteral("🗡️ Revue · dans 1 h 1"));
  EXPECT_EQ(changed.count(), 1);

  model.refresh();  // nothing moved
  EXPECT_EQ(changed.count(), 1);

  at("19:15:00");
  model.refresh();
  EXPECT_EQ(model.next()->id, QStringLiteral("quest_late"));
  EXPECT_EQ(model.subtitle(), QStringLiteral("en cours"));
  EXPECT_EQ(changed.count(), 2);

  at("19:30:00");  // its end
  model.refresh();
  EXPECT_FALSE(model.next());
  EXPECT_EQ(model.subtitle(), QString());
  EXPECT_EQ(model.barTitle(), QStringLiteral("Kelvara"));
  EXPECT_EQ(changed.count(), 3);
}

// The tray names the next quest as the calendars do: by its event's own
// title where the user asked for real titles, from the moment the setting
// changes.
TEST_F(MenuBarModelTest, TheTitleNamesTheQuestAsTheCalendarsDo) {
  at("17:00:00");
  f.calendars->setEvents({storeEvent(QStringLiteral("r"), QStringLiteral("Point budget"),
                                     "2025-03-17T18:01:00+01:00", "2025-03-17T18:31:00+01:00")});
  model.start();
  f.idle();
  ASSERT_TRUE(model.next());
  const Quest next = *model.next();
  QSignalSpy changed(&model, &MenuBarModel::changed);
  const struct {
    const char* mode;
    QString name;
  } cases[] = {
      {"real", QStringLiteral("Point budget")},
      {"both", QStringLiteral("Point budget")},
      {"epic", next.name},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const qsizetype before = changed.count();
    f.preferences.set(calendarTitleModeKey(), QString::fromLatin1(c.mode));
    EXPECT_EQ(model.barTitle(), next.emoji + u' ' + c.name + QStringLiteral(" · dans 1 h 1"));
    EXPECT_GT(changed.count(), before);
  }
}

TEST_F(MenuBarModelTest, TheHeraldReachesTheNotifierOnlyWhenItChanges) {
  at("12:00:00");
  show({quest("quest_a", monday("16:00:00"))});
  model.refresh();
  model.refresh();
  ASSERT_EQ(f.notifier.eveningCalls.size(), 1);
  EXPECT_EQ(f.notifier.eveningCalls.first(), monday("18:00:00"));
  EXPECT_EQ(model.scheduledHerald(), monday("18:00:00"));

  // The settings' new fallback moves nothing while a quest sets the time;
  // switching the herald off hands nil over, once.
  f.preferences.set(QStringLiteral("heraldFallbackMinutes"), 420);
  model.rescheduleEveningCall(f.clock.now());
  EXPECT_EQ(f.notifier.eveningCalls.size(), 1);
  f.preferences.set(QStringLiteral("heraldEveningEnabled"), false);
  model.rescheduleEveningCall(f.clock.now());
  model.refresh();
  ASSERT_EQ(f.notifier.eveningCalls.size(), 2);
  EXPECT_EQ(f.notifier.eveningCalls.last(), std::nullopt);

  // On again with no quest today: the fallback, not held to the evening.
  f.preferences.set(QStringLiteral("heraldEveningEnabled"), true);
  show({});
  model.rescheduleEveningCall(f.clock.now());
  ASSERT_EQ(f.notifier.eveningCalls.size(), 3);
  EXPECT_EQ(f.notifier.eveningCalls.last(), monday("07:00:00"));
}

TEST_F(MenuBarModelTest, NoHeraldWithoutTheSnapshotOnDemoQuestsOrOnceReplayed) {
  const auto herald = [&] { return model.heraldDate(f.clock.now()); };
  at("12:00:00");
  show({}, QuestSource::emptyDay);
  EXPECT_EQ(herald(), std::nullopt);
  show({});
  EXPECT_EQ(herald(), monday("20:30:00"));

  TovikSyncPayload payload;
  payload.name = QStringLiteral("Aldo");
  const auto replayedOn = [&](const char* day) {
    payload.lastReplayDateISO = QString::fromLatin1(day);
    f.cloud.set(QStringLiteral("tovik.v1"), Json::serialize(toJson(payload)));
  };
  replayedOn("2025-03-16");
  EXPECT_EQ(herald(), monday("20:30:00"));
  replayedOn("2025-03-17");
  EXPECT_EQ(herald(), std::nullopt);
  f.cloud.set(QStringLiteral("tovik.v1"), QByteArray("not json"));
  EXPECT_EQ(herald(), monday("20:30:00"));

  f.cloud.remove(QStringLiteral("snapshot.v1"));
  EXPECT_EQ(herald(), std::nullopt);
}

TEST_F(MenuBarModelTest, TheHandoffWindowOpensAtTheHeraldAndClosesAfterMidnight) {
  LogLines log;
  QSignalSpy handoff(&model, &MenuBarModel::handoffActiveChanged);
  show({quest("quest_a", monday("19:45:00"))});  // ends 20:15
  for (const char* time : {"20:14:30", "20:15:00", "20:15:30", "23:59:30"}) {
    at(time);
    model.refresh();
  }
  EXPECT_TRUE(model.handoffActive());
  f.clock.setNow(monday("00:00:30").addDays(1));
  model.refresh();
  EXPECT_FALSE(model.handoffActive());
  ASSERT_EQ(handoff.count(), 2);
  ASSERT_EQ(log.lines.size(), 2);
  EXPECT_TRUE(
      log.lines.at(0).startsWith(QStringLiteral("Héraut: fenêtre Handoff OUVERTE (héraut=2025-03-17T19:15")))
      << log.lines.at(0).toStdString();
  EXPECT_TRUE(
      log.lines.at(1).startsWith(QStringLiteral("Héraut: fenêtre Handoff fermée (héraut=2025-03-18T19:30")))
      << log.lines.at(1).toStdString();
}

TEST_F(MenuBarModelTest, AnAcceptedFlybyIsRememberedAndTakesTheReminderPlace) {
  menagerie(true);
  at("17:00:00");
  show({quest("quest_r", monday("17:11:00")), quest("quest_later", monday("17:11:31"))});
  model.refresh();
  EXPECT_EQ(stage.asked, QStringList{QStringLiteral("🗡️ Revue — dans 11 min")});
  EXPECT_EQ(model.flownQuests(), QSet<QString>{QStringLiteral("quest_r|1742227860.0|10:flyby")});
  EXPECT_EQ(f.notifier.cancelledReminders, QStringList{QStringLiteral("quest_quest_r#10")});
  model.refresh();  // announced already; the later one not yet within reach
  EXPECT_EQ(stage.asked.size(), 1);
}

TEST_F(MenuBarModelTest, ARefusedFlybyIsAskedAgainAtTheNextTick) {
  menagerie(true);
  at("17:00:00");
  // The window loaded already: starting only refreshes over what is shown.
  QCoro::waitFor(
      store.ensureWindow(f.clock.now(), MenuBarModel::kWindowHalfDays, MenuBarModel::kWindowPreloadDays));
  f.idle();
  show({quest("quest_r", monday("17:04:00"))});
  RPGReminderStore::set(f.preferences, {5, 15}, QStringLiteral("r"));
  stage.accepts = false;
  QCoro::waitFor(model.start());
  ASSERT_EQ(stage.asked.size(), 1);
  EXPECT_TRUE(model.flownQuests().isEmpty());
  EXPECT_TRUE(f.notifier.cancelledReminders.isEmpty());

  stage.accepts = true;
  for (int tick = 0; tick < 3; ++tick) f.scheduler.advance(MenuBarModel::kTick);
  EXPECT_EQ(stage.asked, (QStringList{QStringLiteral("🗡️ Revue — dans 4 min"),
                                      QStringLiteral("🗡️ Revue — dans 4 min"),
                                      QStringLiteral("🗡️ Revue — dans 3 min")}));
  EXPECT_EQ(f.notifier.cancelledReminders,
            (QStringList{QStringLiteral("quest_quest_r#5"), QStringLiteral("quest_quest_r#15")}));
}

TEST_F(MenuBarModelTest, QuestsPublishedAfterTheStartCountWithoutWaitingForTheTick) {
  menagerie(true);
  at("17:00:00");
  f.calendars->setEvents({storeEvent(QStringLiteral("r"), QStringLiteral("Revue"),
                                     "2025-03-17T17:11:00+01:00", "2025-03-17T17:41:00+01:00")});
  // The week screen's load is still reading the files when the clock starts
  // over its window: nothing is published yet.
  f.calendars->holdReads();
  QCoro::Task<bool> loading =
      store.ensureWindow(f.clock.now(), MenuBarModel::kWindowHalfDays, MenuBarModel::kWindowPreloadDays);
  model.start();
  EXPECT_EQ(model.barTitle(), QStringLiteral("Kelvara"));

  f.calendars->releaseReads();
  f.idle();  // the load publishes; the tick has not come
  ASSERT_TRUE(model.next());
  EXPECT_EQ(model.next()->id, QStringLiteral("quest_r"));
  EXPECT_EQ(model.subtitle(), QStringLiteral("dans 11 min"));
  // The griffon flies before the reminder it replaces was ever planned.
  EXPECT_EQ(stage.asked.size(), 1);
  EXPECT_EQ(f.notifier.cancelledReminders, QStringList{QStringLiteral("quest_quest_r#10")});
}

TEST_F(MenuBarModelTest, NoFlybyWithoutTheMenagerieAStageOrTheUsersOwnQuests) {
  at("17:00:00");
  const struct {
    const char* name;
    bool menagerie;
    bool stage;
    QuestSource source;
  } cases[] = {
      {"ménagerie off", false, true, QuestSource::agenda},
      {"demo quests", true, true, QuestSource::denied},
      {"no stage", true, false, QuestSource::agenda},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stage.asked.clear();
    menagerie(c.menagerie);
    model.setStage(c.stage ? &stage : nullptr);
    show({quest("quest_r", monday("17:05:00"))}, c.source);
    model.refresh();
    EXPECT_TRUE(stage.asked.isEmpty());
    EXPECT_TRUE(model.flownQuests().isEmpty());
    EXPECT_TRUE(f.notifier.cancelledReminders.isEmpty());
  }
}

TEST_F(MenuBarModelTest, StartingTwiceKeepsOneTickAndLoadsOnlyOutsideTheWindow) {
  QCoro::waitFor(model.start());
  f.idle();
  ASSERT_TRUE(store.currentInterval());
  const DateInterval first = *store.currentInterval();
  EXPECT_TRUE(model.isStarted());
  const qsizetype timers = f.scheduler.pendingCount();
  QCoro::waitFor(model.start());
  EXPECT_EQ(f.scheduler.pendingCount(), timers);

  // The tick and a later start share the test: only a day outside the
  // loaded window loads another.
  const QDateTime launch = f.clock.now();
  const auto startAnother = [&](int days) {
    f.clock.setNow(launch.addDays(days));
    MenuBarModel other(store);
    QCoro::waitFor(other.start());
    f.idle();
  };
  startAnother(100);  // inside the 120 days
  EXPECT_EQ(store.currentInterval(), first);
  startAnother(121);
  ASSERT_TRUE(store.currentInterval());
  EXPECT_GT(store.currentInterval()->end, first.end);
}

TEST_F(MenuBarModelTest, TheDailyPushesCountTodaysFinishedQuests) {
  QList<qint64> guild, worldBoss;
  model.setDailyStatsPushes([&](qint64 done, const QDateTime&) { guild.append(done); },
                            [&](qint64 done, const QDateTime&) { worldBoss.append(done); });
  at("18:00:00");
  show({quest("quest_a", monday("09:00:00")), quest("quest_b", monday("17:30:00")),
        quest("quest_c", monday("17:45:00"))});
  model.refresh();
  show({}, QuestSource::emptyDay);
  model.refresh();
  EXPECT_EQ(guild, QList<qint64>{2});
  EXPECT_EQ(worldBoss, QList<qint64>{2});
}

// The app's wiring: the desktop notifier behind the store, reading the
// clock's flown set. A flyby withdraws the reminder it announced, and the
// next scheduling pass does not bring it back.
TEST(MenuBarModelWithNotifier, AFlownReminderStaysAway) {
  QuestStoreFixture f;
  FakeNotificationServer server;
  QTemporaryDir dir;
  DesktopNotificationCenter center(server, f.clock, f.scheduler,
                                   dir.filePath(QStringLiteral("delivered.json")));
  DesktopQuestNotifier notifier(center, f.clock, f.scheduler, f.preferences);
  QuestStore store({*f.calendars, f.preferences, f.cloud, f.clock, f.scheduler, f.integrations, notifier});
  MenuBarModel model(store);
  FakeStage stage;
  model.setStage(&stage);
  notifier.setFlownQuests([&model] { return model.flownQuests(); });
  f.preferences.set(QStringLiteral("menagerieEnabled"), true);

  const QList<Quest> quests{quest("quest_r", f.clock.now().addSecs(11 * 60))};
  const auto pending = [&] {
    QStringList ids;
    for (const NotificationRequest& r : center.pendingRequests()) ids.append(r.identifier);
    return ids;
  };
  f.clock.setNow(f.clock.now().addSecs(-10 * 60));  // a pass while the reminder is still ahead
  QCoro::waitFor(notifier.scheduleEpicNotifications(quests, {}, {}, std::nullopt));
  ASSERT_EQ(pending(), QStringList{QStringLiteral("quest_quest_r#10")});

  f.clock.setNow(f.clock.now().addSecs(10 * 60));
  store.setQuests(quests);
  model.refresh();
  ASSERT_EQ(stage.asked.size(), 1);
  EXPECT_TRUE(pending().isEmpty());
  QCoro::waitFor(notifier.scheduleEpicNotifications(quests, {}, {}, std::nullopt));
  EXPECT_TRUE(pending().isEmpty());
}

}  // namespace
