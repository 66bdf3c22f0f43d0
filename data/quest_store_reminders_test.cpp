#include <gtest/gtest.h>

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include "data/desktop_quest_notifier.h"
#include "data/rpg_reminder_store.h"
#include "data/testing/calendar_folder_copy.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/notifications/desktop_notification_center.h"
#include "platform/notifications/fake_notification_server.h"
#include "platform/paths/temporary_app_folders.h"

namespace {

// A calendar folder and the app over it as it runs: the quest store over the
// folder's calendar store, the notifier and the notification centre over
// their records in the app's data folder, a server that shows what it is
// given. `launch` starts the app anew over the same folders and records;
// its clock stands on Monday 14 December 2026 at noon in Paris.
struct RemindingCalendar {
  QTemporaryDir root;
  TemporaryAppFolders folders;
  ManualClock clock{at("2026-12-14T11:00:00Z"), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  FakeNotificationServer server;
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  FixedIntegrations integrations;
  std::unique_ptr<VdirEventStore> calendars;
  std::unique_ptr<DesktopNotificationCenter> center;
  std::unique_ptr<DesktopQuestNotifier> notifier;
  std::unique_ptr<QuestStore> store;

  RemindingCalendar() {
    QDir().mkpath(folder());
    launch();
  }
  ~RemindingCalendar() { quit(); }

  QString folder() const { return root.filePath(QStringLiteral("perso")); }

  void write(const QString& name, const QByteArray& text) const {
    QSaveFile file(QDir(folder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    ASSERT_TRUE(file.commit());
  }
  // One event of the folder's own, as another client writes it.
  void event(const char* name, const QByteArray& times, const QByteArray& more = {}) const {
    write(QString::fromLatin1(name) + QStringLiteral(".ics"),
          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\nUID:" +
              QByteArray(name) + "@example.com\r\nDTSTAMP:20261201T080000Z\r\n" + times + "SUMMARY:" + name +
              "\r\n" + more + "END:VEVENT\r\nEND:VCALENDAR\r\n");
  }

  void quit() {
    if (store) {
      for (int round = 0; round < 20 && !store->whenIdle().isFinished(); ++round) {
        QCoro::waitFor([](QFuture<void> tail) -> QCoro::Task<> { co_await tail; }(store->whenIdle()));
        QCoreApplication::processEvents();
      }
    }
    store.reset();
    notifier.reset();
    center.reset();
    calendars.reset();
  }
  // A start of the app, with the window a screen keeps around today read.
  void launch() {
    quit();
    calendars = parisCalendarStore(root.path());
    center = std::make_unique<DesktopNotificationCenter>(
        server, clock, scheduler, folders.dataFile(QStringLiteral("notifications-delivered.json")));
    notifier = std::make_unique<DesktopQuestNotifier>(*center, clock, scheduler, preferences, &folders);
    notifier->bootstrap();
    store = std::make_unique<QuestStore>(
        QuestStore::Services{*calendars, preferences, cloud, clock, scheduler, integrations, *notifier});
    reload();
  }
  // What a raised window, a quick add or a change in the folder asks for.
  void reload() {
    calendars->reset();
    QCoro::waitFor(store->ensureWindow(clock.now(), 120, 35));
    QCoro::waitFor(store->load(*store->currentInterval(), QStringLiteral("Calendrier")));
  }

  // The pending reminders: identifier -> the minute each shows and its body.
  QMap<QString, std::pair<QString, QString>> pending() const {
    QMap<QString, std::pair<QString, QString>> out;
    for (const NotificationRequest& r : center->pendingRequests())
      out.insert(r.identifier, {DesktopNotificationCenter::triggerMinute(*r.fireAt, clock.timeZone())
                                    .toTimeZone(clock.timeZone())
                                    .toString(Qt::ISODate),
                                r.body.section(QStringLiteral(" Prépare-toi"), 0, 0)});
    return out;
  }
  QByteArray record() const {
    QFile file(folders.dataFile(QStringLiteral("quest-reminders-delivered-v1.json")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QStringList shownBodies() const {
    QStringList out;
    for (const auto& s : server.shown) out.append(s.notice.body.section(QStringLiteral(" Prépare-toi"), 0, 0));
    return out;
  }
};

QByteArray alarm(const QByteArray& trigger, const QByteArray& action = "DISPLAY") {
  return "BEGIN:VALARM\r\nACTION:" + action + "\r\nDESCRIPTION:Rappel\r\n" + trigger + "\r\nEND:VALARM\r\n";
}

const QByteArray kTuesday10 = "DTSTART;TZID=Europe/Paris:20261215T100000\r\nDTEND;TZID=Europe/Paris:20261215T110000\r\n";

}  // namespace

// The calendar's own alarms ring at the instant each names, as the card says
// them: from the start, from the end, at a moment, after the start; a whole
// day's alarm the day before rings the day before, saying "Demain" rather
// than minutes before its midnight; an event without any reminder rings ten
// minutes before, a whole day not at all.
TEST(QuestStoreReminders, EachOfTheCalendarsAlarmsRingsWhenItSays) {
  RemindingCalendar c;
  c.event("khal", kTuesday10, alarm("TRIGGER:-PT15M"));
  c.event("fin", "DTSTART;TZID=Europe/Paris:20261215T140000\r\nDTEND;TZID=Europe/Paris:20261215T150000\r\n",
          alarm("TRIGGER;RELATED=END:-PT15M"));
  c.event("debut", "DTSTART;TZID=Europe/Paris:20261215T170000\r\nDTEND;TZID=Europe/Paris:20261215T173000\r\n",
          alarm("TRIGGER;RELATED=START:-PT30M"));
  c.event("pendant", "DTSTART;TZID=Europe/Paris:20261215T180000\r\nDTEND;TZID=Europe/Paris:20261215T190000\r\n",
          alarm("TRIGGER:PT5M"));
  c.event("apres", "DTSTART;TZID=Europe/Paris:20261215T200000\r\nDTEND;TZID=Europe/Paris:20261215T210000\r\n",
          alarm("TRIGGER;RELATED=END:PT10M"));
  c.event("moment", "DTSTART;TZID=Europe/Paris:20261216T090000\r\nDTEND;TZID=Europe/Paris:20261216T100000\r\n",
          alarm("TRIGGER;VALUE=DATE-TIME:20261215T190000Z"));
  c.event("anniversaire", "DTSTART;VALUE=DATE:20261217\r\nDTEND;VALUE=DATE:20261218\r\n",
          alarm("TRIGGER:-PT15H"));
  c.event("conges", "DTSTART;VALUE=DATE:20261218\r\nDTEND;VALUE=DATE:20261219\r\n");
  c.event("nu", "DTSTART;TZID=Europe/Paris:20261216T150000\r\nDTEND;TZID=Europe/Paris:20261216T160000\r\n");
  // A placeholder alarm that does nothing, beside a real one.
  c.event("pomme", "DTSTART;TZID=Europe/Paris:20261216T170000\r\nDTEND;TZID=Europe/Paris:20261216T180000\r\n",
          alarm("TRIGGER;VALUE=DATE-TIME:19760401T005545Z", "NONE") + alarm("TRIGGER:-PT5M"));
  c.reload();

  using Due = std::pair<QString, QString>;
  const QMap<QString, Due> expected{
      {"quest_quest_perso/khal.ics#15", {"2026-12-15T09:45:00+01:00", "Dans 15 min\u00A0: khal."}},
      {"quest_quest_perso/fin.ics#-45", {"2026-12-15T14:45:00+01:00", "Fin dans 15 min\u00A0: fin."}},
      {"quest_quest_perso/debut.ics#30", {"2026-12-15T16:30:00+01:00", "Dans 30 min\u00A0: debut."}},
      {"quest_quest_perso/pendant.ics#-5", {"2026-12-15T18:05:00+01:00", "Fin dans 55 min\u00A0: pendant."}},
      {"quest_quest_perso/apres.ics#-70", {"2026-12-15T21:10:00+01:00", "Terminée depuis 10 min\u00A0: apres."}},
      {"quest_quest_perso/moment.ics#780", {"2026-12-15T20:00:00+01:00", "Dans 780 min\u00A0: moment."}},
      {"quest_quest_perso/anniversaire.ics#900", {"2026-12-16T09:00:00+01:00", "Demain\u00A0: anniversaire."}},
      {"quest_quest_perso/nu.ics#10", {"2026-12-16T14:50:00+01:00", "Dans 10 min\u00A0: nu."}},
      {"quest_quest_perso/pomme.ics#5", {"2026-12-16T16:55:00+01:00", "Dans 5 min\u00A0: pomme."}},
  };
  const QMap<QString, Due> pending = c.pending();
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    ASSERT_TRUE(pending.contains(it.key()));
    EXPECT_EQ(pending.value(it.key()).first, it.value().first);
    EXPECT_EQ(pending.value(it.key()).second, it.value().second);
  }
  EXPECT_EQ(pending.size(), expected.size()) << QStringList(pending.keys()).join(u' ').toStdString();

  // A list the user gave in the app replaces the alarms it can say, never
  // those before the end.
  RPGReminderStore::set(c.preferences, {60}, QStringLiteral("perso/khal.ics"));
  RPGReminderStore::set(c.preferences, {60}, QStringLiteral("perso/fin.ics"));
  c.reload();
  const QMap<QString, Due> listed = c.pending();
  EXPECT_TRUE(listed.contains(QStringLiteral("quest_quest_perso/khal.ics#60")));
  EXPECT_FALSE(listed.contains(QStringLiteral("quest_quest_perso/khal.ics#15")));
  EXPECT_TRUE(listed.contains(QStringLiteral("quest_quest_perso/fin.ics#60")));
  EXPECT_TRUE(listed.contains(QStringLiteral("quest_quest_perso/fin.ics#-45")));
}

// A reminder delivered for an occurrence is never delivered again for it:
// not at the next reload once its notice has closed, nor after a relaunch
// (the language's restart is one), neither the one that fired at its minute
// nor one caught up; the next occurrence of a series rings all the same.
TEST(QuestStoreReminders, AReminderRingsOnceForItsOccurrenceAcrossReloadsAndRelaunches) {
  RemindingCalendar c;
  c.event("point", "DTSTART;TZID=Europe/Paris:20261215T100000\r\nDTEND;TZID=Europe/Paris:20261215T103000\r\n"
                   "RRULE:FREQ=DAILY;COUNT=3\r\n",
          alarm("TRIGGER:-PT10M"));
  c.event("tard", "DTSTART;TZID=Europe/Paris:20261215T120000\r\nDTEND;TZID=Europe/Paris:20261215T130000\r\n");
  c.reload();
  // Each occurrence of the series has a reminder of its own.
  const auto ofMorning = [](const char* start) {
    return QStringLiteral("quest_quest_perso/point.ics@%1#10").arg(at(start).toSecsSinceEpoch());
  };
  EXPECT_EQ(QStringList(c.pending().keys()).join(u' ').toStdString(),
            (QStringList{ofMorning("2026-12-15T09:00:00Z"), ofMorning("2026-12-16T09:00:00Z"),
                         ofMorning("2026-12-17T09:00:00Z"), QStringLiteral("quest_quest_perso/tard.ics#10")})
                .join(u' ')
                .toStdString());

  c.scheduler.advanceTo(at("2026-12-15T09:50:00+01:00"));
  ASSERT_EQ(c.shownBodies().join(u'|').toStdString(), "Dans 10 min\u00A0: point.");
  c.server.closeByServer(c.server.shown.last().id);
  // A minute later the window is raised: nothing comes again.
  c.clock.setNow(at("2026-12-15T09:52:00+01:00"));
  c.reload();
  c.scheduler.advance(std::chrono::minutes(1));
  EXPECT_EQ(c.shownBodies().join(u'|').toStdString(), "Dans 10 min\u00A0: point.");
  c.launch();
  c.scheduler.advance(std::chrono::minutes(1));
  EXPECT_EQ(c.shownBodies().join(u'|').toStdString(), "Dans 10 min\u00A0: point.");

  // The app was closed when the next one was due: caught up once, then never again.
  c.quit();
  c.clock.setNow(at("2026-12-15T11:55:00+01:00"));
  c.launch();
  ASSERT_EQ(c.shownBodies().join(u'|').toStdString(), "Dans 10 min\u00A0: point.|Dans 5 min\u00A0: tard.");
  c.server.closeByServer(c.server.shown.last().id);
  c.reload();
  c.launch();
  EXPECT_EQ(c.shownBodies().join(u'|').toStdString(), "Dans 10 min\u00A0: point.|Dans 5 min\u00A0: tard.");

  // The series' next morning rings.
  c.scheduler.advanceTo(at("2026-12-16T09:50:00+01:00"));
  EXPECT_EQ(c.shownBodies().size(), 3);
  EXPECT_EQ(c.shownBodies().last(), QStringLiteral("Dans 10 min\u00A0: point."));
  // The record keeps only what can still ring: three reminders now, none
  // once their occurrences are a day gone.
  EXPECT_EQ(c.record().count("\"key\""), 3);
  c.clock.setNow(at("2026-12-18T12:00:00+01:00"));
  c.launch();
  EXPECT_EQ(c.record().count("\"key\""), 0);
}

// The app started after an event began: each of its alarms still ahead
// rings at its instant (after the start, before the end, a whole day's in
// the day), beside the alarms of events still to come; one already past
// keeps the catch-up's rule (caught up once before its event's start,
// never after it). A relaunch in between rings again only what has not
// rung yet.
TEST(QuestStoreReminders, AnAlarmStillAheadRingsAtItsInstantWhenTheAppStartsAfterItsEventBegan) {
  RemindingCalendar c;
  const auto tuesday = [](const char* from, const char* to) {
    return "DTSTART;TZID=Europe/Paris:20261215T" + QByteArray(from) +
           "00\r\nDTEND;TZID=Europe/Paris:20261215T" + QByteArray(to) + "00\r\n";
  };
  c.event("fin", tuesday("1000", "1100"), alarm("TRIGGER;RELATED=END:-PT15M"));
  c.event("dix", tuesday("1000", "1100"), alarm("TRIGGER:PT10M"));
  c.event("quatre", tuesday("1000", "1030"), alarm("TRIGGER:PT4M"));
  c.event("journee", "DTSTART;VALUE=DATE:20261215\r\nDTEND;VALUE=DATE:20261216\r\n", alarm("TRIGGER:PT11H"));
  c.event("avant", tuesday("1030", "1130"), alarm("TRIGGER:-PT15M"));
  c.event("passee", tuesday("0900", "1000"), alarm("TRIGGER:PT30M"));
  c.event("manquee", tuesday("1020", "1100"), alarm("TRIGGER:-PT30M"));
  c.quit();
  c.clock.setNow(at("2026-12-15T10:02:00+01:00"));
  c.launch();

  using Due = std::pair<QString, QString>;
  const QMap<QString, Due> due{
      {"quest_quest_perso/quatre.ics#-4", {"2026-12-15T10:04:00+01:00", "Fin dans 26 min\u00A0: quatre."}},
      {"quest_quest_perso/dix.ics#-10", {"2026-12-15T10:10:00+01:00", "Fin dans 50 min\u00A0: dix."}},
      {"quest_quest_perso/avant.ics#15", {"2026-12-15T10:15:00+01:00", "Dans 15 min\u00A0: avant."}},
      {"quest_quest_perso/fin.ics#-45", {"2026-12-15T10:45:00+01:00", "Fin dans 15 min\u00A0: fin."}},
  };
  const QMap<QString, Due> pending = c.pending();
  for (auto it = due.cbegin(); it != due.cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    ASSERT_TRUE(pending.contains(it.key()));
    EXPECT_EQ(pending.value(it.key()), it.value());
  }
  ASSERT_TRUE(pending.contains(QStringLiteral("quest_quest_perso/journee.ics#-660")));
  EXPECT_EQ(pending.value(QStringLiteral("quest_quest_perso/journee.ics#-660")).first,
            QStringLiteral("2026-12-15T11:00:00+01:00"));
  EXPECT_EQ(pending.size(), due.size() + 1) << QStringList(pending.keys()).join(u' ').toStdString();
  EXPECT_EQ(c.shownBodies().join(u'|').toStdString(), "Dans 18 min\u00A0: manquee.");

  // A sync moves the alarm of an event under way: its old notice goes.
  c.event("fin", tuesday("1000", "1100"), alarm("TRIGGER;RELATED=END:-PT5M"));
  c.reload();
  EXPECT_FALSE(c.pending().contains(QStringLiteral("quest_quest_perso/fin.ics#-45")));
  EXPECT_EQ(c.pending().value(QStringLiteral("quest_quest_perso/fin.ics#-55")).first,
            QStringLiteral("2026-12-15T10:55:00+01:00"));

  c.scheduler.advanceTo(at("2026-12-15T10:12:00+01:00"));
  EXPECT_EQ(c.shownBodies().join(u'|').toStdString(),
            "Dans 18 min\u00A0: manquee.|Fin dans 26 min\u00A0: quatre.|Fin dans 50 min\u00A0: dix.");

  // Started again: what rang stays rung, what is still ahead is planned.
  c.launch();
  EXPECT_EQ(
      QStringList(c.pending().keys()).join(u' ').toStdString(),
      "quest_quest_perso/avant.ics#15 quest_quest_perso/fin.ics#-55 quest_quest_perso/journee.ics#-660");
  c.scheduler.advanceTo(at("2026-12-15T11:30:00+01:00"));
  c.launch();
  c.scheduler.advance(std::chrono::minutes(5));
  const QStringList shown = c.shownBodies();
  ASSERT_EQ(shown.size(), 6) << shown.join(u'|').toStdString();
  EXPECT_EQ(shown.mid(3, 2).join(u'|').toStdString(),
            "Dans 15 min\u00A0: avant.|Fin dans 5 min\u00A0: fin.");
  EXPECT_TRUE(shown.last().endsWith(QStringLiteral("journee.")));
  EXPECT_EQ(c.record().count("\"key\""), 6);
}
