// The loop a user lives in: a CalDAV server (Radicale), vdirsyncer between
// it and the calendar folder, and the calendar store reading and writing that
// folder. Each test has a server, a folder and a sync status of its own, and
// looks at the server's objects from outside with plain HTTP.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <iostream>

#include "platform/event_store/testing/child_process.h"
#include "platform/event_store/testing/dav_client.h"
#include "platform/event_store/testing/ical_text.h"
#include "platform/event_store/testing/radicale_server.h"
#include "platform/event_store/testing/vdirsyncer_pair.h"
#include "platform/event_store/vdir_event_store.h"

// Texts in failure messages as text.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Generous: a slow two-core machine starting Python programs under load.
constexpr int kStartMs = 60000;
// The three limits below bound a vdirsyncer run, an HTTP request and the wait for a change signal.
// The signal wait ends as soon as the signal comes, so its large limit costs time only in a
// failing run.
constexpr int kSyncMs = 120000;
constexpr int kHttpMs = 30000;
constexpr int kWatchMs = 30000;

// Names the folder below the store's root and is also the calendar id that events read from it
// must carry.
const QString kCalendar = QStringLiteral("travail");
const QString kCalendarPath = QStringLiteral("/kelvara/travail/");
// Properties that may change when an event is saved. Comparisons of rewritten events leave them
// out on both sides.
const QStringList kStamps{QStringLiteral("DTSTAMP"), QStringLiteral("LAST-MODIFIED"),
                          QStringLiteral("SEQUENCE")};

QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

QString uid(const char* name) { return QString::fromLatin1(name) + QStringLiteral("@caldav.test"); }

QByteArray fixture(const QString& name) {
  QFile f((KELVARA_EVENT_STORE_TESTDATA + QStringLiteral("/caldav/")) + name + QStringLiteral(".ics"));
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. An unreadable
  // fixture fails the test but still returns empty bytes.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

// Joined into one multi-line string, so a mismatch is reported as a difference by lines.
std::string text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// The lines a change did not touch, as they were.
void expectKeptLines(const QStringList& actual, const QStringList& expected) {
  EXPECT_EQ(text(actual), text(expected));
}

// Sets up the chain of server, vdirsyncer pair and local calendar folder, and gives the tests
// helpers for both ends. Nothing moves between the ends until a test calls sync(), so a test
// decides when the two sides meet and can change both in between.
class CalDavSync : public ::testing::Test {
 protected:
  void SetUp() override {
    // Either outcome for a missing program returns from SetUp before the server exists, which is
    // why TearDown checks server_ for null.
    for (const QString& program : {RadicaleServer::program(), VdirsyncerPair::program()}) {
      if (!program.isEmpty()) continue;
      if (ChildProcess::missingProgramFails())
        FAIL() << "radicale or vdirsyncer is missing: run scripts/install-deps";
      GTEST_SKIP() << "radicale or vdirsyncer is not installed (scripts/install-deps installs them)";
    }
    ASSERT_TRUE(dir_.isValid());
    server_ = std::make_unique<RadicaleServer>(dir_.filePath(QStringLiteral("server")));
    // start() reports success as an empty text and otherwise the reason for the failure.
    const QString failure = server_->start(kStartMs);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // The parent collection has to come first: WebDAV refuses to create a collection whose parent
    // does not exist. 201 means that something new was created, so leftovers from another run
    // would show here.
    ASSERT_EQ(dav_.makeCollection(server_->url(QStringLiteral("/kelvara/"))).status, 201);
    ASSERT_EQ(dav_.makeCalendar(calendarUrl(), QStringLiteral("Travail")).status, 201);
    ASSERT_TRUE(QDir().mkpath(QDir(root()).filePath(kCalendar)));
    // conflictResolution() is virtual and reaches the derived fixture's version because SetUp runs
    // once the object is fully built. The same call in the base constructor would give the base
    // version.
    pair_ = std::make_unique<VdirsyncerPair>(dir_.filePath(QStringLiteral("vdirsyncer")),
                                             QDir(root()).filePath(kCalendar), calendarUrl(),
                                             conflictResolution(), kSyncMs);
    ASSERT_TRUE(pair_->discover()) << pair_->output().toStdString();
  }

  void TearDown() override {
    if (server_) {
      EXPECT_TRUE(server_->stop()) << "radicale did not end";
      // HasFailure() also covers the stop check just above, so a server that does not end gets its
      // log printed too.
      if (HasFailure()) std::cerr << "--- radicale log ---\n" << server_->log().toStdString() << '\n';
    }
  }

  // In this pair "a" is the local folder and "b" the server, so the default lets the server win a
  // conflict.
  virtual QString conflictResolution() const { return QStringLiteral("b wins"); }

  QString root() const { return dir_.filePath(QStringLiteral("calendars")); }
  QUrl calendarUrl() const { return server_->url(kCalendarPath); }
  QUrl objectUrl(const QString& name) const {
    return server_->url(kCalendarPath + name + QStringLiteral(".ics"));
  }

  // The fixtures the way a server holds them after another client wrote
  // them: each under its own name.
  void putOnServer(const QStringList& names) {
    for (const QString& name : names) {
      const DavReply reply = dav_.put(objectUrl(name), fixture(name));
      // 201 requires a new object. Tests that overwrite one accept any 2xx status instead, because
      // a replacement may be answered differently.
      ASSERT_EQ(reply.status, 201) << name.toStdString() << ": " << reply.error.toStdString();
    }
  }

  void sync() {
    // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. lastSync_ then keeps the output of the last sync that worked.
    ASSERT_TRUE(pair_->sync()) << pair_->output().toStdString();
    lastSync_ = pair_->output();
  }

  // A sync right after another one finds nothing to copy either way.
  void expectSettled() {
    ASSERT_NO_FATAL_FAILURE(sync());
    // Judged by the words vdirsyncer prints for its actions. A file that changed form on its way
    // through the server or the store would be copied again here.
    EXPECT_FALSE(lastSync_.contains(QLatin1String("Copying")) ||
                 lastSync_.contains(QLatin1String("Deleting")))
        << lastSync_.toStdString();
  }

  // Keyed by UID because objects that start out in the local folder get names on the server that
  // the tests do not know.
  QMap<QString, QByteArray> serverObjects() { return dav_.objectsByUid(calendarUrl()); }

  // Each call builds a new store on the same folder, so what it returns comes from the files and
  // not from an earlier store's memory.
  std::unique_ptr<VdirEventStore> store(const char* zone = "Europe/Paris", bool watch = false) const {
    VdirEventStore::Options options;
    options.root = root();
    options.zone = QTimeZone(zone);
    options.watch = watch;
    return std::make_unique<VdirEventStore>(options);
  }

  // A store as the app holds one: it has read the folder and watches each
  // calendar in it (the watch follows the first read through the event loop).
  std::unique_ptr<VdirEventStore> watchingStore() const {
    auto out = store("Europe/Paris", true);
    out->calendars(CalendarEntityType::event);
    // Gives the event loop its turn here, so that a sync right after this call does not change the
    // folder before it is watched.
    QCoreApplication::processEvents();
    return out;
  }

  // The local file that holds a UID (vdirsyncer names the files it makes).
  QString localFile(const QString& wanted) const {
    const QDir folder(QDir(root()).filePath(kCalendar));
    for (const QString& name : folder.entryList({QStringLiteral("*.ics")}, QDir::Files)) {
      QFile f(folder.filePath(name));
      // The UID is read from the content, as the file name says nothing about it. With no match
      // the path is empty, and read() turns that into empty bytes.
      if (f.open(QIODevice::ReadOnly) && IcalText::uid(f.readAll()) == wanted) return folder.filePath(name);
    }
    return {};
  }

  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Matches the slot in the series, not the time the event takes place: a lesson moved to the
  // afternoon is still found under its original morning time. If nothing matches, the test is
  // marked as failed but goes on with a blank event, so callers check a field before they index
  // into the result.
  static StoreEvent occurrenceOf(VdirEventStore& store, const QString& wantedUid, const char* occurrence) {
    for (const StoreEvent& e : store.events(utc("2025-03-01T00:00:00Z"), utc("2025-05-01T00:00:00Z"))) {
      if (e.uid == wantedUid && e.occurrenceDate == utc(occurrence)) return e;
    }
    ADD_FAILURE() << "no occurrence of " << wantedUid.toStdString() << " at " << occurrence;
    return {};
  }

  // Declared first and therefore destroyed last: the temporary folder outlives the server and the
  // pair that work inside it.
  QTemporaryDir dir_;
  DavClient dav_{kHttpMs};
  std::unique_ptr<RadicaleServer> server_;
  std::unique_ptr<VdirsyncerPair> pair_;
  QString lastSync_;
};

TEST_F(CalDavSync, EventsMadeOnTheServerArriveWithTheirOccurrencesInEachZone) {
  ASSERT_NO_FATAL_FAILURE(
      putOnServer({QStringLiteral("plain"), QStringLiteral("weekly"), QStringLiteral("holiday"),
                   QStringLiteral("floating"), QStringLiteral("meeting")}));
  ASSERT_NO_FATAL_FAILURE(sync());

  // The occurrence is the slot the rule produced, and start and end are when it takes place. They
  // differ for the lesson of 24 March: slot 09:00Z, start 13:00Z.
  struct Times {
    const char* occurrence;
    const char* start;
    const char* end;
  };
  struct Expected {
    const char* uid;
    const char* title;
    bool allDay;
    bool detached;
    // Days and floating times give different instants in the two zones. The holiday starts at
    // midnight on 12 March: 23:00Z the day before in Paris (UTC+1), 04:00Z in New York (UTC-4,
    // already on summer time). The nap at 13:00 is 12:00Z in Paris and 17:00Z in New York.
    Times paris;
    Times newYork;
  };
  // Zoned times are the same instants everywhere; a day and a floating time
  // are read on the store's own clock.
  const Expected expected[] = {
      {"weekly",
       "Cours de piano",
       false,
       false,
       {"2025-03-10T09:00:00Z", "2025-03-10T09:00:00Z", "2025-03-10T10:00:00Z"},
       {"2025-03-10T09:00:00Z", "2025-03-10T09:00:00Z", "2025-03-10T10:00:00Z"}},
      {"plain",
       "Point d'équipe",
       false,
       false,
       {"2025-03-11T08:00:00Z", "2025-03-11T08:00:00Z", "2025-03-11T09:00:00Z"},
       {"2025-03-11T08:00:00Z", "2025-03-11T08:00:00Z", "2025-03-11T09:00:00Z"}},
      {"holiday",
       "Congrès à Lyon",
       true,
       false,
       {"2025-03-11T23:00:00Z", "2025-03-11T23:00:00Z", "2025-03-14T23:00:00Z"},
       {"2025-03-12T04:00:00Z", "2025-03-12T04:00:00Z", "2025-03-15T04:00:00Z"}},
      {"floating",
       "Sieste",
       false,
       false,
       {"2025-03-13T12:00:00Z", "2025-03-13T12:00:00Z", "2025-03-13T12:30:00Z"},
       {"2025-03-13T17:00:00Z", "2025-03-13T17:00:00Z", "2025-03-13T17:30:00Z"}},
      {"meeting",
       "Revue de projet",
       false,
       false,
       {"2025-03-14T13:00:00Z", "2025-03-14T13:00:00Z", "2025-03-14T14:00:00Z"},
       {"2025-03-14T13:00:00Z", "2025-03-14T13:00:00Z", "2025-03-14T14:00:00Z"}},
      // 17 March is excluded; 24 March was moved to the afternoon.
      {"weekly",
       "Cours de piano (rattrapage)",
       false,
       true,
       {"2025-03-24T09:00:00Z", "2025-03-24T13:00:00Z", "2025-03-24T14:00:00Z"},
       {"2025-03-24T09:00:00Z", "2025-03-24T13:00:00Z", "2025-03-24T14:00:00Z"}},
      // Paris changes to summer time on 30 March: the lesson stays at 10:00 there.
      {"weekly",
       "Cours de piano",
       false,
       false,
       {"2025-03-31T08:00:00Z", "2025-03-31T08:00:00Z", "2025-03-31T09:00:00Z"},
       {"2025-03-31T08:00:00Z", "2025-03-31T08:00:00Z", "2025-03-31T09:00:00Z"}},
      {"weekly",
       "Cours de piano",
       false,
       false,
       {"2025-04-07T08:00:00Z", "2025-04-07T08:00:00Z", "2025-04-07T09:00:00Z"},
       {"2025-04-07T08:00:00Z", "2025-04-07T08:00:00Z", "2025-04-07T09:00:00Z"}},
      {"weekly",
       "Cours de piano",
       false,
       false,
       {"2025-04-14T08:00:00Z", "2025-04-14T08:00:00Z", "2025-04-14T09:00:00Z"},
       {"2025-04-14T08:00:00Z", "2025-04-14T08:00:00Z", "2025-04-14T09:00:00Z"}},
  };
  // One table serves both zones because the shifts do not change the order of the events. The rows
  // are in order of start time, and the loop compares them by position.
  for (const char* zone : {"Europe/Paris", "America/New_York"}) {
    SCOPED_TRACE(zone);
    const bool paris = QByteArray(zone) == "Europe/Paris";
    const QList<StoreEvent> events =
        store(zone)->events(utc("2025-03-01T00:00:00Z"), utc("2025-05-01T00:00:00Z"));
    // Has to stop the test on a mismatch, since the loop uses the event's index to read the
    // expected table.
    ASSERT_EQ(events.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < events.size(); ++i) {
      const Expected& want = expected[i];
      const Times& times = paris ? want.paris : want.newYork;
      SCOPED_TRACE(times.occurrence);
      EXPECT_EQ(events[i].uid, uid(want.uid));
      EXPECT_EQ(events[i].title, QString::fromUtf8(want.title));
      EXPECT_EQ(events[i].occurrenceDate, utc(times.occurrence));
      EXPECT_EQ(events[i].start, utc(times.start));
      EXPECT_EQ(events[i].end, utc(times.end));
      EXPECT_EQ(events[i].allDay, want.allDay);
      EXPECT_EQ(events[i].detached, want.detached);
      EXPECT_EQ(events[i].calendarId, kCalendar);
    }
  }

  // The temporary store lives until the end of this statement, which is enough because the event
  // is returned by value.
  const StoreEvent meeting = occurrenceOf(*store(), uid("meeting"), "2025-03-14T13:00:00Z");
  // Fatal because the lines below index into the list; the organizer is checked the same way
  // before it is dereferenced.
  ASSERT_EQ(meeting.attendees.size(), 3);
  EXPECT_EQ(meeting.attendees[1].url, QStringLiteral("mailto:moi@caldav.test"));
  EXPECT_EQ(meeting.attendees[1].status, ParticipantStatus::pending);
  EXPECT_EQ(meeting.attendees[2].role, ParticipantRole::nonParticipant);
  ASSERT_TRUE(meeting.organizer);
  EXPECT_EQ(meeting.organizer->name, QStringLiteral("Martin, Claire"));
  EXPECT_EQ(meeting.alarms, QList<EventAlarm>{EventAlarm::fromStart(-900)});
  EXPECT_EQ(meeting.notes,
            QStringLiteral("Ordre du jour : budget, planning; et la suite du projet avec l'équipe de "
                           "Lyon qui présente ses résultats du trimestre."));
}

TEST_F(CalDavSync, ChangesMadeInTheStoreReachTheServerAndKeepEverythingElse) {
  ASSERT_NO_FATAL_FAILURE(
      putOnServer({QStringLiteral("plain"), QStringLiteral("weekly"), QStringLiteral("holiday"),
                   QStringLiteral("floating"), QStringLiteral("meeting")}));
  ASSERT_NO_FATAL_FAILURE(sync());
  // Taken after the first sync and before any edit. It holds the server's own bytes, the base for
  // every "kept" comparison below.
  const QMap<QString, QByteArray> before = serverObjects();
  ASSERT_EQ(before.size(), 5);
  auto calendars = store();

  StoreEvent workshop;
  workshop.calendarId = kCalendar;
  workshop.title = QStringLiteral("Atelier Kelvara");
  workshop.location = QStringLiteral("Salle 2");
  workshop.start = utc("2025-03-13T15:00:00Z");
  workshop.end = utc("2025-03-13T16:00:00Z");
  workshop.timeZone = QTimeZone("Europe/Paris");
  const QString workshopId = calendars->save(workshop, EventSpan::thisEvent);
  // If the saved event cannot be found, value_or supplies a blank one. Its empty UID is caught by
  // the next assertion, where an empty optional would have been dereferenced.
  const QString workshopUid = calendars->event(workshopId).value_or(StoreEvent{}).uid;
  ASSERT_FALSE(workshopUid.isEmpty());

  // One lesson an hour later; from 7 April on, every lesson an hour earlier.
  StoreEvent lesson = occurrenceOf(*calendars, uid("weekly"), "2025-03-31T08:00:00Z");
  lesson.start = utc("2025-03-31T09:00:00Z");
  lesson.end = utc("2025-03-31T10:00:00Z");
  calendars->save(lesson, EventSpan::thisEvent);
  // Fetched after the previous save, so that this edit starts from the series as it now stands.
  StoreEvent later = occurrenceOf(*calendars, uid("weekly"), "2025-04-07T08:00:00Z");
  later.start = utc("2025-04-07T07:00:00Z");
  later.end = utc("2025-04-07T08:00:00Z");
  // futureEvents splits the series: the old one must end before 7 April and the lessons from then
  // on move to a new event with its own UID.
  const QString laterId = calendars->save(later, EventSpan::futureEvents);
  const QString laterUid = calendars->event(laterId).value_or(StoreEvent{}).uid;
  ASSERT_FALSE(laterUid.isEmpty());
  ASSERT_NE(laterUid, uid("weekly"));

  // The meeting renamed, then the invitation accepted (each a save of its own).
  StoreEvent meeting = occurrenceOf(*calendars, uid("meeting"), "2025-03-14T13:00:00Z");
  meeting.title = QStringLiteral("Revue de projet (v2)");
  calendars->save(meeting, EventSpan::thisEvent);
  // Read again so that the second save carries the new title. The event from before the rename
  // would bring the old one back.
  meeting = occurrenceOf(*calendars, uid("meeting"), "2025-03-14T13:00:00Z");
  ASSERT_EQ(meeting.attendees.size(), 3);
  meeting.attendees[1].status = ParticipantStatus::accepted;
  calendars->save(meeting, EventSpan::thisEvent);

  // This event does not repeat, so removing its single occurrence removes the whole object; the
  // server must answer 404 for it after the sync.
  calendars->remove(occurrenceOf(*calendars, uid("plain"), "2025-03-11T08:00:00Z"), EventSpan::thisEvent);

  ASSERT_NO_FATAL_FAILURE(sync());
  const QMap<QString, QByteArray> after = serverObjects();
  // Five events, less the removed one, plus the split-off series and the workshop, make six. The
  // list is sorted because QMap returns its keys in ascending order.
  QStringList uids{uid("floating"), uid("holiday"), laterUid, uid("meeting"), uid("weekly"), workshopUid};
  uids.sort();
  EXPECT_EQ(QStringList(after.keys()), uids);
  EXPECT_EQ(dav_.get(objectUrl(QStringLiteral("plain"))).status, 404);

  // Untouched events are exactly as the server had them.
  EXPECT_EQ(after.value(uid("holiday")), before.value(uid("holiday")));
  EXPECT_EQ(after.value(uid("floating")), before.value(uid("floating")));

  {
    SCOPED_TRACE("created");
    const IcalText::Component created = IcalText::event(after.value(workshopUid), workshopUid);
    EXPECT_EQ(IcalText::line(created.lines, QStringLiteral("SUMMARY")),
              QStringLiteral("SUMMARY:Atelier Kelvara"));
    EXPECT_EQ(IcalText::line(created.lines, QStringLiteral("LOCATION")), QStringLiteral("LOCATION:Salle 2"));
    // 15:00Z is 16:00 in Paris on 13 March, before summer time. The time must be written in the
    // event's zone, not in UTC.
    EXPECT_EQ(IcalText::line(created.lines, QStringLiteral("DTSTART")),
              QStringLiteral("DTSTART;TZID=Europe/Paris:20250313T160000"));
    EXPECT_EQ(IcalText::line(created.lines, QStringLiteral("DTEND")),
              QStringLiteral("DTEND;TZID=Europe/Paris:20250313T170000"));
  }

  {
    SCOPED_TRACE("renamed and answered");
    // Only the title and the user's participation status differ; every
    // other line, attendee parameters, alarm and unknown properties
    // included, is the server's own.
    const QStringList old = IcalText::unfolded(before.value(uid("meeting")));
    // The user's own attendee line, searched for in unfolded text because a fold could cut the
    // address in two. If no line matches, it stays empty and the check below fails.
    QString mine;
    for (const QString& l : old) {
      if (l.endsWith(QLatin1String(":mailto:moi@caldav.test"))) mine = l;
    }
    ASSERT_TRUE(mine.contains(QLatin1String("PARTSTAT=NEEDS-ACTION"))) << mine.toStdString();
    QStringList expected = IcalText::replaced(old, QStringLiteral("SUMMARY:Revue de projet"),
                                              QStringLiteral("SUMMARY:Revue de projet (v2)"));
    // The replacement is made on a copy. QString::replace edits in place, and mine itself is still
    // needed as the text to look for in the same call.
    expected = IcalText::replaced(
        expected, mine,
        QString(mine).replace(QLatin1String("PARTSTAT=NEEDS-ACTION"), QLatin1String("PARTSTAT=ACCEPTED")));
    const QStringList now = IcalText::unfolded(after.value(uid("meeting")));
    expectKeptLines(IcalText::without(now, kStamps), IcalText::without(expected, kStamps));
  }

  const QByteArray oldSeries = before.value(uid("weekly"));
  const QByteArray newSeries = after.value(uid("weekly"));
  const IcalText::Component master = IcalText::event(oldSeries, uid("weekly"));
  // Properties in which a moved lesson or the split-off series may differ from the original master
  // event. Everything else, such as title or alarms, must have been carried over line by line.
  const QStringList timing =
      QStringList{QStringLiteral("UID"),           QStringLiteral("DTSTART"), QStringLiteral("DTEND"),
                  QStringLiteral("RECURRENCE-ID"), QStringLiteral("RRULE"),   QStringLiteral("EXDATE"),
                  QStringLiteral("RDATE")} +
      kStamps;
  {
    SCOPED_TRACE("series ended before 7 April");
    const IcalText::Component now = IcalText::event(newSeries, uid("weekly"));
    // For the shortened series just the rule and the stamps may differ, so its start, its excluded
    // date and its UID have to stay as they were.
    const QStringList rule = {QStringLiteral("RRULE")};
    expectKeptLines(IcalText::without(now.lines, rule + kStamps),
                    IcalText::without(master.lines, rule + kStamps));
    const QString rrule = IcalText::line(now.lines, QStringLiteral("RRULE"));
    EXPECT_TRUE(rrule.startsWith(QLatin1String("RRULE:FREQ=WEEKLY;UNTIL=")) &&
                !rrule.contains(QLatin1String("COUNT")))
        << rrule.toStdString();
    // Cuts out the text between "UNTIL=" and the next semicolon or the end:
    // "RRULE:FREQ=WEEKLY;UNTIL=20250407T075959Z" gives "20250407T075959Z".
    const QString until = rrule.section(QLatin1String("UNTIL="), 1).section(QLatin1Char(';'), 0, 0);
    const QDateTime end = QDateTime::fromString(until, QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // The quoted Z in the format is a plain letter to Qt, so the parsed value counts as local time
    // and is rebuilt as UTC here. Any end from the 31 March slot (08:00Z) up to, but not
    // including, the 7 April slot is accepted, as all of these keep the same lessons.
    EXPECT_TRUE(end.isValid() && QDateTime(end.date(), end.time(), Qt::UTC) >= utc("2025-03-31T08:00:00Z") &&
                QDateTime(end.date(), end.time(), Qt::UTC) < utc("2025-04-07T08:00:00Z"))
        << until.toStdString();
    // The lesson moved on 24 March before any of this is untouched, stamps included.
    expectKeptLines(IcalText::event(newSeries, uid("weekly"), QStringLiteral("20250324T100000")).lines,
                    IcalText::event(oldSeries, uid("weekly"), QStringLiteral("20250324T100000")).lines);
    int events = 0;
    for (const IcalText::Component& c : IcalText::components(newSeries))
      events += c.kind == QLatin1String("VEVENT");
    // The master, the lesson moved on 24 March and the one moved on 31 March. A fourth would mean
    // that part of the split-off series stayed behind.
    EXPECT_EQ(events, 3);
  }
  {
    SCOPED_TRACE("one lesson moved");
    // The override is looked up by its old slot in Paris time: 08:00Z is 10:00 there after the
    // change to summer time. RECURRENCE-ID has to keep 10:00 while DTSTART says 11:00, or the
    // moved lesson would no longer replace its own slot.
    const IcalText::Component moved =
        IcalText::event(newSeries, uid("weekly"), QStringLiteral("20250331T100000"));
    EXPECT_EQ(IcalText::line(moved.lines, QStringLiteral("RECURRENCE-ID")),
              QStringLiteral("RECURRENCE-ID;TZID=Europe/Paris:20250331T100000"));
    EXPECT_EQ(IcalText::line(moved.lines, QStringLiteral("DTSTART")),
              QStringLiteral("DTSTART;TZID=Europe/Paris:20250331T110000"));
    EXPECT_EQ(IcalText::line(moved.lines, QStringLiteral("DTEND")),
              QStringLiteral("DTEND;TZID=Europe/Paris:20250331T120000"));
    expectKeptLines(IcalText::without(moved.lines, timing), IcalText::without(master.lines, timing));
  }
  {
    SCOPED_TRACE("the following lessons, a series of their own");
    const IcalText::Component head = IcalText::event(after.value(laterUid), laterUid);
    // 07:00Z on 7 April is 09:00 in Paris in summer time.
    EXPECT_EQ(IcalText::line(head.lines, QStringLiteral("DTSTART")),
              QStringLiteral("DTSTART;TZID=Europe/Paris:20250407T090000"));
    EXPECT_EQ(IcalText::line(head.lines, QStringLiteral("DTEND")),
              QStringLiteral("DTEND;TZID=Europe/Paris:20250407T100000"));
    // The lessons of 7 and 14 April are what is left, so the count restarts at 2 and does not
    // repeat that of the whole series.
    EXPECT_EQ(IcalText::line(head.lines, QStringLiteral("RRULE")),
              QStringLiteral("RRULE:FREQ=WEEKLY;COUNT=2"));
    // The excluded date, 17 March, lies before the split and does not belong in the new series. A
    // property that is absent reads as an empty text.
    EXPECT_EQ(IcalText::line(head.lines, QStringLiteral("EXDATE")), QString());
    expectKeptLines(IcalText::without(head.lines, timing), IcalText::without(master.lines, timing));
  }

  expectSettled();
}

TEST_F(CalDavSync, AServerChangeReachesAStoreThatHasTheEventOpen) {
  ASSERT_NO_FATAL_FAILURE(putOnServer({QStringLiteral("meeting")}));
  ASSERT_NO_FATAL_FAILURE(sync());
  auto calendars = watchingStore();
  const StoreEvent opened = occurrenceOf(*calendars, uid("meeting"), "2025-03-14T13:00:00Z");
  ASSERT_EQ(opened.location, QStringLiteral("Salle Rouge"));
  // Connected before the server is changed, so that a signal sent while the sync is still running
  // is counted.
  QSignalSpy changed(calendars.get(), &EventStore::changed);

  // The replacement does nothing if the text is not found; the check for "Salle Verte" below would
  // then fail.
  QByteArray moved = fixture(QStringLiteral("meeting"));
  moved.replace("LOCATION:Salle Rouge", "LOCATION:Salle Verte");
  ASSERT_EQ(dav_.put(objectUrl(QStringLiteral("meeting")), moved).status / 100, 2);
  ASSERT_NO_FATAL_FAILURE(sync());
  // QSignalSpy::wait looks for a new signal from the moment it is called, so one that has already
  // arrived has to be checked for first.
  EXPECT_TRUE(changed.count() > 0 || changed.wait(kWatchMs)) << "the store did not see the sync's change";

  // The edit is made on the event as it is now, as the quest store does.
  StoreEvent now = occurrenceOf(*calendars, uid("meeting"), "2025-03-14T13:00:00Z");
  // The identifier must outlive a sync that rewrites the file, or an open event could not be found
  // again.
  EXPECT_EQ(now.identifier, opened.identifier);
  EXPECT_EQ(now.location, QStringLiteral("Salle Verte"));
  EXPECT_EQ(now.attendees, opened.attendees);
  // Taken after the server's change and before the local save. The final text must be this one
  // with a new title, which shows that the save did not bring back the old location.
  const QByteArray server = dav_.get(objectUrl(QStringLiteral("meeting"))).body;
  now.title = QStringLiteral("Revue de projet (préparée)");
  calendars->save(now, EventSpan::thisEvent);
  ASSERT_NO_FATAL_FAILURE(sync());

  const QStringList expected =
      IcalText::replaced(IcalText::unfolded(server), QStringLiteral("SUMMARY:Revue de projet"),
                         QStringLiteral("SUMMARY:Revue de projet (préparée)"));
  const QStringList after = IcalText::unfolded(dav_.get(objectUrl(QStringLiteral("meeting"))).body);
  expectKeptLines(IcalText::without(after, kStamps), IcalText::without(expected, kStamps));
  expectSettled();
}

// Both sides changed the meeting between two syncs: vdirsyncer keeps the
// side its configuration names, whole.
class CalDavConflict : public CalDavSync, public ::testing::WithParamInterface<const char*> {
 protected:
  QString conflictResolution() const override { return QString::fromLatin1(GetParam()); }
};

TEST_P(CalDavConflict, TheWinningSideIsKeptWholeAndTheStoreReadsIt) {
  // The same body runs for both settings, and this flag picks the expectations that apply.
  const bool serverWins = conflictResolution() == QLatin1String("b wins");
  ASSERT_NO_FATAL_FAILURE(putOnServer({QStringLiteral("meeting")}));
  ASSERT_NO_FATAL_FAILURE(sync());
  // The state both sides last agreed on. When the folder wins, the server must hold this text with
  // just the local title changed.
  const QByteArray original = dav_.get(objectUrl(QStringLiteral("meeting"))).body;
  auto calendars = watchingStore();
  QSignalSpy changed(calendars.get(), &EventStore::changed);

  StoreEvent ours = occurrenceOf(*calendars, uid("meeting"), "2025-03-14T13:00:00Z");
  ours.title = QStringLiteral("Revue (Kelvara)");
  calendars->save(ours, EventSpan::thisEvent);
  // The exact bytes the store wrote, kept to show that a sync won by the folder leaves the file
  // alone.
  const QByteArray local = read(localFile(uid("meeting")));
  // Built from the fixture, so it knows nothing of the local title. Both sides change the title,
  // and the server also changes the location, which would give away a merge of the two.
  QByteArray theirs = fixture(QStringLiteral("meeting"));
  theirs.replace("SUMMARY:Revue de projet", "SUMMARY:Revue (serveur)");
  theirs.replace("LOCATION:Salle Rouge", "LOCATION:Salle Verte");
  ASSERT_EQ(dav_.put(objectUrl(QStringLiteral("meeting")), theirs).status / 100, 2);
  const QByteArray server = dav_.get(objectUrl(QStringLiteral("meeting"))).body;

  ASSERT_NO_FATAL_FAILURE(sync());
  // Only the server's version changes the folder.
  if (serverWins) {
    EXPECT_TRUE(changed.count() > 0 || changed.wait(kWatchMs)) << "the store did not see the sync";
    // Lets rescans finish before the events are read, so that the checks below see the folder as
    // the sync left it.
    calendars->waitForRescans();
  }
  const StoreEvent shown = occurrenceOf(*calendars, uid("meeting"), "2025-03-14T13:00:00Z");
  const QByteArray serverAfter = dav_.get(objectUrl(QStringLiteral("meeting"))).body;
  if (serverWins) {
    EXPECT_EQ(serverAfter, server);
    // Compared unfolded, because the local copy may break its long lines in other places than the
    // server does. The server's own object is compared byte for byte.
    EXPECT_EQ(text(IcalText::unfolded(read(localFile(uid("meeting"))))), text(IcalText::unfolded(server)));
    EXPECT_EQ(shown.title, QStringLiteral("Revue (serveur)"));
    EXPECT_EQ(shown.location, QStringLiteral("Salle Verte"));
  } else {
    EXPECT_EQ(read(localFile(uid("meeting"))), local);
    const QStringList expected =
        IcalText::replaced(IcalText::unfolded(original), QStringLiteral("SUMMARY:Revue de projet"),
                           QStringLiteral("SUMMARY:Revue (Kelvara)"));
    expectKeptLines(IcalText::without(IcalText::unfolded(serverAfter), kStamps),
                    IcalText::without(expected, kStamps));
    EXPECT_EQ(shown.title, QStringLiteral("Revue (Kelvara)"));
    // The location changed on the server must be gone as well: the winning side replaces the whole
    // event and not just the property both sides edited.
    EXPECT_EQ(shown.location, QStringLiteral("Salle Rouge"));
  }
  EXPECT_EQ(shown.attendees.size(), 3);
  expectSettled();
}

INSTANTIATE_TEST_SUITE_P(Resolution, CalDavConflict, ::testing::Values("a wins", "b wins"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest allows letters, digits and underscores in these names, so
                           // "a wins" with its blank cannot be used as it is. The first letter is
                           // enough to tell the two values apart.
                           return std::string(info.param[0] == 'a' ? "LocalWins" : "ServerWins");
                         });

}  // namespace
