#include "app/menu_bar_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "data/desktop_quest_notifier.h"
#include "data/rpg_reminder_store.h"
#include "data/testing/calendar_file.h"
#include "data/testing/calendar_folder_copy.h"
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
  // The calendar holds these events and the week is read as the app reads
  // it: the quests, then the reminders their notifications take.
  void read(const QList<StoreEvent>& events) {
    f.calendars->setEvents(events);
    f.loadWeek();
    f.idle();
  }
  // The banner of the quest of that event, `countdown` before it.
  QString banner(const char* event, const char* countdown) const {
    for (const Quest& q : store.quests())
      if (q.id == QStringLiteral("quest_") + QLatin1String(event))
        return q.emoji + u' ' + q.name + QStringLiteral(" — ") + QString::fromUtf8(countdown);
    return {};
  }
  void menagerie(bool on) { f.preferences.set(QStringLiteral("menagerieEnabled"), on); }
};

// An event of Monday from `time`, half an hour long, with the calendar's
// own alarms given (seconds from its start).
StoreEvent event(const char* id, const char* time, const QList<qint64>& alarmSeconds = {}) {
  const QDateTime start = monday(time);
  StoreEvent e = storeEvent(QString::fromLatin1(id), QStringLiteral("Revue"),
                            start.toString(Qt::ISODate).toLatin1().constData(),
                            start.addSecs(30 * 60).toString(Qt::ISODate).toLatin1().constData());
  for (const qint64 seconds : alarmSeconds) e.alarms.append(EventAlarm::fromStart(seconds));
  return e;
}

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
  read({event("r", "17:11:00"), event("later", "17:11:31")});
  model.refresh();
  EXPECT_EQ(stage.asked, QStringList{banner("r", "dans 11 min")});
  EXPECT_EQ(model.flownQuests(), QSet<QString>{QStringLiteral("quest_r|1742227860.0|10:flyby")});
  EXPECT_EQ(f.notifier.cancelledReminders, QStringList{QStringLiteral("quest_quest_r#10")});
  model.refresh();  // announced already; the later one not yet within reach
  EXPECT_EQ(stage.asked.size(), 1);
}

TEST_F(MenuBarModelTest, ARefusedFlybyIsAskedAgainAtTheNextTick) {
  menagerie(true);
  at("17:00:00");
  // The window loaded already: starting only refreshes over what is shown.
  RPGReminderStore::set(f.preferences, {5, 15}, QStringLiteral("r"));
  read({event("r", "17:04:00")});
  stage.accepts = false;
  QCoro::waitFor(model.start());
  ASSERT_EQ(stage.asked.size(), 1);
  EXPECT_TRUE(model.flownQuests().isEmpty());
  EXPECT_TRUE(f.notifier.cancelledReminders.isEmpty());

  stage.accepts = true;
  for (int tick = 0; tick < 3; ++tick) f.scheduler.advance(MenuBarModel::kTick);
  EXPECT_EQ(stage.asked,
            (QStringList{banner("r", "dans 4 min"), banner("r", "dans 4 min"), banner("r", "dans 3 min")}));
  EXPECT_EQ(f.notifier.cancelledReminders,
            (QStringList{QStringLiteral("quest_quest_r#5"), QStringLiteral("quest_quest_r#15")}));
}

// The griffon comes before the reminder it takes the place of, as the
// notifications take each quest's: the app's list of its event, else the
// calendar's own alarms, else the notifier's ten minutes; an alarm after
// the start is no flyby's.
TEST_F(MenuBarModelTest, TheFlybyComesAtTheRemindersTheNotificationsTake) {
  menagerie(true);
  at("17:00:00");
  RPGReminderStore::set(f.preferences, {30}, QStringLiteral("liste"));
  read({event("alarme", "18:00:00", {-15 * 60}), event("liste", "19:00:00", {-5 * 60}),
        event("nu", "20:00:00"), event("apres", "21:00:00", {5 * 60})});
  QCoro::waitFor(model.start());
  QStringList flown;
  for (const char* until :
       {"17:43:00", "17:43:30", "18:28:00", "18:28:30", "19:48:00", "19:48:30", "21:30:00"}) {
    f.scheduler.advanceTo(monday(until));
    flown.append(QStringLiteral("%1: %2").arg(QLatin1String(until)).arg(stage.asked.join(u'|')));
  }
  EXPECT_EQ(flown, (QStringList{
                       "17:43:00: ",
                       "17:43:30: " + banner("alarme", "dans 17 min"),
                       "18:28:00: " + banner("alarme", "dans 17 min"),
                       "18:28:30: " + banner("alarme", "dans 17 min") + '|' + banner("liste", "dans 32 min"),
                       "19:48:00: " + banner("alarme", "dans 17 min") + '|' + banner("liste", "dans 32 min"),
                       "19:48:30: " + banner("alarme", "dans 17 min") + '|' + banner("liste", "dans 32 min") +
                           '|' + banner("nu", "dans 12 min"),
                       "21:30:00: " + banner("alarme", "dans 17 min") + '|' + banner("liste", "dans 32 min") +
                           '|' + banner("nu", "dans 12 min"),
                   }));
  EXPECT_EQ(f.notifier.cancelledReminders,
            (QStringList{QStringLiteral("quest_quest_alarme#15"), QStringLiteral("quest_quest_liste#30"),
                         QStringLiteral("quest_quest_nu#10")}));
}

// Quests read anew stand with the reminders their own pass takes: a quest
// moved nearer whose list changed with it is not announced on its old list
// meanwhile.
TEST_F(MenuBarModelTest, TheFlybyWaitsForTheRemindersOfTheQuestsShown) {
  menagerie(true);
  at("17:00:00");
  RPGReminderStore::set(f.preferences, {30}, QStringLiteral("r"));
  read({event("r", "17:50:00")});
  QCoro::waitFor(model.start());
  EXPECT_TRUE(stage.asked.isEmpty());

  // Moved to 17:20 with ten minutes instead, in another client.
  RPGReminderStore::set(f.preferences, {10}, QStringLiteral("r"));
  QSignalSpy published(&store, &QuestStore::questsChanged);
  read({event("r", "17:20:00")});
  ASSERT_GE(published.count(), 1);
  EXPECT_TRUE(stage.asked.isEmpty()) << stage.asked.join(u'|').toStdString();
  f.scheduler.advanceTo(monday("17:08:30"));
  EXPECT_EQ(stage.asked, QStringList{banner("r", "dans 12 min")});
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
  read({event("r", "17:05:00")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stage.asked.clear();
    menagerie(c.menagerie);
    model.setStage(c.stage ? &stage : nullptr);
    store.setSource(c.source);
    model.refresh();
    EXPECT_TRUE(stage.asked.isEmpty());
    EXPECT_TRUE(model.flownQuests().isEmpty());
    EXPECT_TRUE(f.notifier.cancelledReminders.isEmpty());
  }
  // All three there, it flies.
  menagerie(true);
  model.setStage(&stage);
  store.setSource(QuestSource::agenda);
  model.refresh();
  EXPECT_EQ(stage.asked, QStringList{banner("r", "dans 5 min")});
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

// The app's wiring over a calendar folder: the desktop notifier behind the
// store, reading the clock's flown set. The griffon announces a meeting at
// the fifteen minutes of the alarm another client gave it, withdrawing that
// reminder, and the next scheduling pass does not bring it back.
TEST(MenuBarModelWithNotifier, AFlownReminderStaysAway) {
  QuestStoreFixture f;
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("perso"));
  QDir().mkpath(folder);
  CalendarFileText::writeFile(
      QDir(folder).filePath(QStringLiteral("khal.ics")),
      CalendarFileText::calendarFile({"BEGIN:VEVENT", "UID:khal@example.com", "DTSTAMP:20250301T080000Z",
                                      "DTSTART;TZID=Europe/Paris:20250317T180000",
                                      "DTEND;TZID=Europe/Paris:20250317T183000", "SUMMARY:Revue",
                                      "BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Rappel",
                                      "TRIGGER:-PT15M", "END:VALARM", "END:VEVENT"}));
  const std::unique_ptr<VdirEventStore> calendars = parisCalendarStore(root.path());
  FakeNotificationServer server;
  QTemporaryDir dir;
  DesktopNotificationCenter center(server, f.clock, f.scheduler,
                                   dir.filePath(QStringLiteral("delivered.json")));
  DesktopQuestNotifier notifier(center, f.clock, f.scheduler, f.preferences);
  QuestStore store({*calendars, f.preferences, f.cloud, f.clock, f.scheduler, f.integrations, notifier});
  MenuBarModel model(store);
  FakeStage stage;
  model.setStage(&stage);
  notifier.setFlownQuests([&model] { return model.flownQuests(); });
  f.preferences.set(QStringLiteral("menagerieEnabled"), true);
  const auto pending = [&] {
    QStringList ids;
    for (const NotificationRequest& r : center.pendingRequests()) ids.append(r.identifier);
    return ids;
  };
  const auto reload = [&] {
    QCoro::waitFor(store.load(*store.currentInterval(), QStringLiteral("Calendrier")));
    f.scheduler.advance(std::chrono::milliseconds(0));
  };

  f.clock.setNow(monday("17:00:00"));
  QCoro::waitFor(model.start());
  f.scheduler.advance(std::chrono::milliseconds(0));
  ASSERT_EQ(pending(), QStringList{QStringLiteral("quest_quest_perso/khal.ics#15")});

  f.scheduler.advanceTo(monday("17:43:00"));
  EXPECT_TRUE(stage.asked.isEmpty());
  f.scheduler.advanceTo(monday("17:43:30"));
  ASSERT_EQ(stage.asked.size(), 1);
  EXPECT_TRUE(stage.asked.first().endsWith(QStringLiteral(" — dans 17 min")))
      << stage.asked.first().toStdString();
  EXPECT_EQ(model.flownQuests(), QSet<QString>{QStringLiteral("quest_perso/khal.ics|1742230800.0|15:flyby")});
  EXPECT_TRUE(pending().isEmpty());
  reload();
  EXPECT_TRUE(pending().isEmpty());
  f.scheduler.advanceTo(monday("17:50:00"));
  EXPECT_TRUE(server.shown.isEmpty());
  EXPECT_EQ(stage.asked.size(), 1);
}

}  // namespace

// A week the user turned to, months from today, stays loaded under the
// clock's tick: the page keeps its quests, the tray keeps the next quest it
// knew until that one ends, and nothing is judged on the far window's quests.
TEST_F(MenuBarModelTest, AWindowTurnedToAwayFromTodayIsNotPulledBack) {
  QList<qint64> pushed;
  model.setDailyStatsPushes([&](qint64 done, const QDateTime&) { pushed.append(done); }, {});
  at("17:00:00");
  const QDateTime far = monday("10:00:00").addDays(200);
  f.calendars->setEvents({event("r", "18:01:00"), event("tard", "19:00:00"),
                          storeEvent(QStringLiteral("loin"), QStringLiteral("Loin"),
                                     far.toString(Qt::ISODate).toLatin1().constData(),
                                     far.addSecs(1800).toString(Qt::ISODate).toLatin1().constData())});
  QCoro::waitFor(model.start());
  f.idle();
  ASSERT_TRUE(model.next());
  EXPECT_EQ(model.next()->id, QStringLiteral("quest_r"));

  // The page turns there: the window follows it, and the tick leaves it.
  store.setViewedDate(far);
  QCoro::waitFor(store.ensureWindow(far, MenuBarModel::kWindowHalfDays, MenuBarModel::kWindowPreloadDays));
  f.idle();
  const std::optional<DateInterval> turned = store.currentInterval();
  ASSERT_TRUE(turned && turned->start > Instant::fromDateTime(monday("23:59:00")));
  pushed.clear();
  at("17:30:00");
  f.scheduler.advance(MenuBarModel::kTick);
  f.idle();
  EXPECT_EQ(store.currentInterval(), turned);
  EXPECT_EQ(QuestStoreFixture::titles(store.quests()), QStringList{QStringLiteral("Loin")});
  ASSERT_TRUE(model.next());
  EXPECT_EQ(model.next()->id, QStringLiteral("quest_r"));
  EXPECT_EQ(model.subtitle(), QStringLiteral("dans 31 min"));
  EXPECT_TRUE(pushed.isEmpty());
  at("18:31:00");  // its end
  model.refresh();
  EXPECT_EQ(model.barTitle(), QStringLiteral("Kelvara"));

  // Back on today's week, the clock reads today again.
  store.setViewedDate(f.clock.now());
  QCoro::waitFor(store.ensureWindow(f.clock.now(), MenuBarModel::kWindowHalfDays, MenuBarModel::kWindowPreloadDays));
  f.idle();
  model.refresh();
  ASSERT_TRUE(model.next());
  EXPECT_EQ(model.next()->id, QStringLiteral("quest_tard"));
  EXPECT_EQ(model.subtitle(), QStringLiteral("dans 29 min"));
}
