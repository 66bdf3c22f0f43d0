// Calendar files as other programs write them (Outlook, Google, Apple, tools
// that never fold), and files written to hurt: what the store reads of
// them, and what its writes leave of them.
#include <gtest/gtest.h>

#include <QMutex>
#include <QSignalSpy>
#include <functional>
#include <future>

#include "platform/event_store/ics_text.h"
#include "platform/event_store/testing/vdir_fixture.h"
#include "platform/event_store/vdir_event_store.h"

namespace {

QByteArray sample(const QString& name) {
  QFile f((KELVARA_EVENT_STORE_TESTDATA + QStringLiteral("/hostile/")) + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The content lines of a text, unfolded, BEGIN and END lines included.
QList<QByteArray> contentLines(const QByteArray& text) {
  QList<QByteArray> out;
  std::function<void(const IcsText::Component&)> walk = [&](const IcsText::Component& c) {
    if (!c.name.isEmpty()) out.append(c.begin.content);
    for (const IcsText::Node& n : c.nodes) {
      if (n.component) {
        walk(*n.component);
      } else {
        out.append(n.line.content);
      }
    }
    if (!c.name.isEmpty() && c.end) out.append(c.end->content);
  };
  walk(IcsText::parse(text).root());
  return out;
}

QByteArray nameOf(const QByteArray& line) {
  const auto p = IcsProperty::parse(line);
  return p ? p->name : line;
}

// The lines of a text without those of the given names.
QList<QByteArray> without(const QList<QByteArray>& lines, const QList<QByteArray>& names) {
  QList<QByteArray> out;
  for (const QByteArray& line : lines)
    if (!names.contains(nameOf(line))) out.append(line);
  return out;
}

QList<QByteArray> linesNamed(const QByteArray& text, const QByteArray& name) {
  QList<QByteArray> out;
  for (const QByteArray& line : contentLines(text))
    if (nameOf(line) == name) out.append(line);
  return out;
}

struct Messages {
  static QStringList& list() {
    static QStringList messages;
    return messages;
  }
  static void handler(QtMsgType, const QMessageLogContext&, const QString& message) {
    list().append(message);
  }
  Messages() {
    list().clear();
    previous = qInstallMessageHandler(&Messages::handler);
  }
  ~Messages() { qInstallMessageHandler(previous); }
  QtMessageHandler previous = nullptr;
};

class CalendarFiles : public ::testing::Test {
 protected:
  // The sample, under the "work" calendar.
  QString put(const QString& name, const QByteArray& text = {}) {
    fixture.write(QStringLiteral("work/") + name, text.isEmpty() ? sample(name) : text);
    return QStringLiteral("work/") + name;
  }
  QByteArray read(const QString& name) const { return fixture.read(QStringLiteral("work/") + name); }

  QList<StoreEvent> week(VdirEventStore& store, const QString& identifier = {}) const {
    QList<StoreEvent> out;
    for (const StoreEvent& e : store.events(utc("2025-03-24T00:00:00Z"), utc("2025-03-31T00:00:00Z"),
                                            QStringList{QStringLiteral("work")})) {
      if (identifier.isEmpty() || e.identifier == identifier) out.append(e);
    }
    return out;
  }

  // A store whose reads on this thread never read a file.
  VdirEventStore::Options readsOnThisThread() const {
    VdirEventStore::Options options;
    options.root = fixture.root();
    options.zone = VdirFixture::paris();
    options.watch = false;
    options.interfaceThread = QThread::currentThread();
    return options;
  }

  VdirFixture fixture;
};

// --- writes change only what they change ------------------------------------

TEST_F(CalendarFiles, AnEditChangesOnlyThatPropertysLinesAndTheStamps) {
  struct Edit {
    const char* what;
    std::function<void(StoreEvent&)> apply;
    QList<QByteArray> mayChange;
  };
  const QList<QByteArray> stamps{"DTSTAMP", "LAST-MODIFIED"};
  const Edit edits[] = {
      {"title", [](StoreEvent& e) { e.title = QStringLiteral("Nouveau titre, enfin"); },
       stamps + QList<QByteArray>{"SUMMARY"}},
      {"place", [](StoreEvent& e) { e.location = QStringLiteral("Salle 12"); },
       stamps + QList<QByteArray>{"LOCATION", "SEQUENCE"}},
      {"time",
       [](StoreEvent& e) {
         const qint64 shift = e.allDay ? 86400 : 3600;
         e.start = e.start.addSecs(shift);
         e.end = e.end.addSecs(shift);
       },
       stamps +
           // A rule's UNTIL moves with the series' start.
           QList<QByteArray>{"DTSTART", "DTEND", "DURATION", "SEQUENCE", "RECURRENCE-ID", "EXDATE", "RDATE",
                             "RRULE"}},
  };
  const struct {
    const char* file;
    const char* uid;
    bool attendees;
  } files[] = {
      {"surgical.ics", "surgical-1@example.com", true},
      {"outlook.ics", "", true},
      {"google.ics", "", true},
      {"apple.ics", "", true},
      {"bare-lf.ics", "", false},
      {"my-tokyo.ics", "tokyo@example.com", false},
      {"periods.ics", "", false},
      // Zone names without definitions: none is added.
      {"zone-names.ics", "", false},
  };
  for (const auto& f : files) {
    for (const Edit& edit : edits) {
      SCOPED_TRACE(std::string(f.file) + " " + edit.what);
      VdirFixture fresh;
      fresh.write(QStringLiteral("work/") + QLatin1String(f.file), sample(QLatin1String(f.file)));
      auto store = fresh.store();
      QString id = QStringLiteral("work/") + QLatin1String(f.file);
      if (*f.uid) id += QLatin1Char('#') + QLatin1String(f.uid);
      const auto first = store->event(id);
      ASSERT_TRUE(first);
      StoreEvent e = *first;
      edit.apply(e);
      const QByteArray before = fresh.read(QStringLiteral("work/") + QLatin1String(f.file));
      store->save(e, EventSpan::futureEvents);
      const QByteArray after = fresh.read(QStringLiteral("work/") + QLatin1String(f.file));

      EXPECT_EQ(without(contentLines(after), edit.mayChange), without(contentLines(before), edit.mayChange));
      // No note of libical's own (X-LIC-ERROR...) is ever added.
      EXPECT_EQ(after.count("X-LIC-"), before.count("X-LIC-"));
      const auto read = store->event(id);
      ASSERT_TRUE(read);
      EXPECT_EQ(read->title, e.title);
      EXPECT_EQ(read->location, e.location);
      EXPECT_EQ(read->start, e.start);
      EXPECT_EQ(read->end, e.end);
      // The file's own line ending, and new lines folded at 75 octets.
      EXPECT_EQ(after.contains("\r\n"), before.contains("\r\n"));
      const QList<QByteArray> beforeLines = before.split('\n');
      for (QByteArray line : after.split('\n')) {
        if (beforeLines.contains(line)) continue;
        if (line.endsWith('\r')) line.chop(1);
        EXPECT_LE(line.size(), 75) << line.toStdString();
      }
      const bool sequenced = std::string(edit.what) != "title" && f.attendees;
      EXPECT_EQ(linesNamed(after, "SEQUENCE") != linesNamed(before, "SEQUENCE"), sequenced);
    }
  }
}

TEST_F(CalendarFiles, AnEditKeepsEveryLineTheAppDoesNotKnowAndWritesNoLibraryNotes) {
  const QString id = put(QStringLiteral("surgical.ics")) + QStringLiteral("#surgical-1@example.com");
  auto store = fixture.store();
  StoreEvent e = *store->event(id);
  e.title = QStringLiteral("Titre changé");
  store->save(e, EventSpan::thisEvent);
  const QByteArray text = read(QStringLiteral("surgical.ics"));
  const QList<QByteArray> lines = contentLines(text);
  for (const char* kept :
       {"LOCATION:", "X-EMPTY:", "DESCRIPTION:",
        "STRUCTURED-DATA;VALUE=TEXT;FMTTYPE=application/json:{\"a\":1}",
        "ATTENDEE;DELEGATED-TO=\"mailto:c@example.com\",\"mailto:d@example.com\":mailto:e@example.com",
        "CONFERENCE;VALUE=URI;FEATURE=AUDIO,VIDEO:https://chat.example.com/1", "BEGIN:X-NESTED", "X-B:2",
        "END:X-NESTED", "BEGIN:X-TOP-LEVEL", "X-A:1", "END:X-TOP-LEVEL", "SUMMARY:Titre changé"}) {
    EXPECT_TRUE(lines.contains(QByteArray(kept))) << kept;
  }
  EXPECT_FALSE(text.contains("X-LIC"));
  // The other event is byte for byte what it was.
  const QByteArray original = sample(QStringLiteral("surgical.ics"));
  const qsizetype at = original.indexOf("BEGIN:VEVENT\r\nUID:surgical-2");
  EXPECT_TRUE(text.contains(original.mid(at)));
}

// A file of one short event is decoded for each listing and let go after
// it. An event taken from such a listing, on a first sight or from the
// index, is written into its file as it is on disk: only the lines of what
// changed differ, every line the app does not read stays, and the next
// listing shows the change.
TEST_F(CalendarFiles, AnEventTakenFromAListingIsWrittenIntoItsFileWhole) {
  const QList<QByteArray> changed{"SUMMARY", "DTSTAMP", "LAST-MODIFIED"};
  for (const char* run : {"first sight", "from the index"}) {
    SCOPED_TRACE(run);
    VdirFixture fresh;
    const QString file = QStringLiteral("work/surgical.ics");
    fresh.write(file, sample(QStringLiteral("surgical.ics")));
    if (QByteArray(run) == "from the index") {
      auto first = fresh.store(false, fresh.cache());
      week(*first);
      first->waitForRescans();
    }
    auto store = fresh.store(false, fresh.cache());
    const QList<StoreEvent> listed = week(*store);
    const auto it = std::find_if(listed.cbegin(), listed.cend(), [](const StoreEvent& e) {
      return e.uid == QLatin1String("surgical-1@example.com");
    });
    ASSERT_NE(it, listed.cend());
    StoreEvent e = *it;
    e.title = QStringLiteral("Titre changé");
    const QByteArray before = fresh.read(file);
    ASSERT_FALSE(store->save(e, EventSpan::thisEvent).isEmpty());
    const QByteArray after = fresh.read(file);
    EXPECT_EQ(without(contentLines(after), changed), without(contentLines(before), changed));
    EXPECT_EQ(linesNamed(after, "SUMMARY"), (QList<QByteArray>{"SUMMARY:Titre changé", "SUMMARY:Autre"}));
    QStringList titles;
    for (const StoreEvent& again : week(*store)) titles.append(again.title);
    titles.sort();
    EXPECT_EQ(titles, QStringList({QStringLiteral("Autre"), QStringLiteral("Titre changé")}));
    store->waitForRescans();
  }
}

// --- zones the file defines -------------------------------------------------

TEST_F(CalendarFiles, ZonesTheFileDefinesAreReadByTheirRulesAndKeptByEdits) {
  put(QStringLiteral("outlook.ics"));
  put(QStringLiteral("my-tokyo.ics"));
  auto store = fixture.store();
  const struct {
    const char* id;
    const char* start;
    QByteArray zone;
    QByteArray movedLine;
  } cases[] = {
      {"work/outlook.ics", "2025-03-25T13:00:00Z", "America/New_York",
       "DTSTART;TZID=\"(UTC-05:00) Eastern Time (US & Canada)\":20250325T100000"},
      {"work/my-tokyo.ics#tokyo@example.com", "2025-03-25T01:00:00Z", "Asia/Tokyo",
       "DTSTART;TZID=My Tokyo:20250325T110000"},
      // No IANA zone has this offset: the definition's own rules read it.
      {"work/my-tokyo.ics#mars@example.com", "2025-03-26T06:39:00Z", "UTC+03:21",
       "DTSTART;TZID=Base Mars:20250326T110000"},
      // Neither defined nor known: read in the store's zone, and kept.
      {"work/my-tokyo.ics#nowhere@example.com", "2025-03-27T09:00:00Z", "",
       "DTSTART;TZID=Nowhere Land:20250327T110000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto e = store->event(QString::fromLatin1(c.id));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->start, utc(c.start));
    EXPECT_EQ(e->end, utc(c.start).addSecs(3600));
    EXPECT_EQ(e->timeZone.id(), c.zone);
    StoreEvent moved = *e;
    moved.start = moved.start.addSecs(3600);
    moved.end = moved.end.addSecs(3600);
    store->save(moved, EventSpan::thisEvent);
    const QString file =
        QString::fromLatin1(c.id).section(QLatin1Char('/'), 1).section(QLatin1Char('#'), 0, 0);
    EXPECT_TRUE(contentLines(read(file)).contains(c.movedLine));
    EXPECT_EQ(store->event(QString::fromLatin1(c.id))->start, utc(c.start).addSecs(3600));
  }
  // The zone definitions are untouched, and none is made up.
  EXPECT_EQ(read(QStringLiteral("outlook.ics")).left(600), sample(QStringLiteral("outlook.ics")).left(600));
  EXPECT_EQ(read(QStringLiteral("my-tokyo.ics")).count("BEGIN:VTIMEZONE"), 2);
}

// --- extra dates with their own lengths -------------------------------------

TEST_F(CalendarFiles, PeriodsGiveEachExtraDateItsOwnLengthAndSurviveWrites) {
  const QString id = put(QStringLiteral("periods.ics"));
  auto store = fixture.store();
  auto lengths = [&] {
    QStringList out;
    for (const StoreEvent& e : week(*store, id))
      out.append(e.start.toString(QStringLiteral("dd")) + QLatin1Char(' ') +
                 QString::number(e.start.secsTo(e.end) / 60));
    return out;
  };
  EXPECT_EQ(lengths(), (QStringList{"26 30", "27 120", "28 180", "29 240"}));

  StoreEvent second = week(*store, id).at(1);
  store->remove(second, EventSpan::thisEvent);
  EXPECT_EQ(lengths(), (QStringList{"26 30", "28 180", "29 240"}));
  EXPECT_EQ(linesNamed(read(QStringLiteral("periods.ics")), "RDATE"),
            (QList<QByteArray>{"RDATE;VALUE=PERIOD:20250328T140000Z/PT3H",
                               "RDATE;VALUE=PERIOD:20250329T140000Z/20250329T180000Z"}));

  StoreEvent first = week(*store, id).at(0);
  first.start = first.start.addSecs(3600);
  first.end = first.end.addSecs(3600);
  store->save(first, EventSpan::futureEvents);
  EXPECT_EQ(linesNamed(read(QStringLiteral("periods.ics")), "RDATE"),
            (QList<QByteArray>{"RDATE;VALUE=PERIOD:20250328T150000Z/PT3H",
                               "RDATE;VALUE=PERIOD:20250329T150000Z/20250329T190000Z"}));
  EXPECT_EQ(lengths(), (QStringList{"26 30", "28 180", "29 240"}));
}

// --- identifiers ------------------------------------------------------------

TEST_F(CalendarFiles, AUidWithAHashCanBeOpenedEditedAndRemoved) {
  put(QStringLiteral("uid-hash.ics"));
  auto store = fixture.store();
  const QList<StoreEvent> both = week(*store);
  QHash<QString, QString> idByUid;
  for (const StoreEvent& e : both) idByUid.insert(e.uid, e.identifier);
  ASSERT_EQ(idByUid.size(), 2);
  // An ordinary UID keeps the identifier it always had.
  EXPECT_EQ(idByUid.value(QStringLiteral("other@example.com")),
            QStringLiteral("work/uid-hash.ics#other@example.com"));
  const QString hashed = idByUid.value(QStringLiteral("meeting#42@example.com"));
  const auto meeting = store->event(hashed);
  ASSERT_TRUE(meeting);
  EXPECT_EQ(meeting->title, QStringLiteral("Réunion 42"));

  StoreEvent renamed = *meeting;
  renamed.title = QStringLiteral("Réunion 42 bis");
  EXPECT_EQ(store->save(renamed, EventSpan::thisEvent), hashed);
  EXPECT_EQ(store->event(hashed)->title, QStringLiteral("Réunion 42 bis"));
  EXPECT_EQ(store->event(idByUid.value(QStringLiteral("other@example.com")))->title,
            QStringLiteral("Autre réunion"));
  store->remove(renamed, EventSpan::thisEvent);
  EXPECT_FALSE(store->event(hashed));
  EXPECT_TRUE(read(QStringLiteral("uid-hash.ics")).contains("UID:other@example.com"));
}

// --- another program writes meanwhile ----------------------------------------

TEST_F(CalendarFiles, AFileChangedBetweenReadAndReplaceIsReadAgainAndNeverOverwritten) {
  const QString id = put(QStringLiteral("apple.ics"));
  VdirEventStore::Options options;
  options.root = fixture.root();
  options.zone = VdirFixture::paris();
  options.watch = false;
  int syncs = 0;
  int syncsWanted = 1;
  options.beforeReplace = [&](const QString& path) {
    if (syncs >= syncsWanted) return;
    ++syncs;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    text.replace("SUMMARY:Dîner chez Camille",
                 "SUMMARY:Dîner chez Camille (" + QByteArray::number(syncs) + ")");
    text.replace("SEQUENCE:1\r\n", "SEQUENCE:1\r\nDESCRIPTION:Apporter le dessert\r\n");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
  };
  VdirEventStore store(options);
  StoreEvent e = *store.event(id);
  e.location = QStringLiteral("Chez Camille");
  store.save(e, EventSpan::thisEvent);
  // The sync's change and ours, both.
  const auto read1 = store.event(id);
  EXPECT_EQ(read1->title, QStringLiteral("Dîner chez Camille (1)"));
  EXPECT_EQ(read1->notes, QStringLiteral("Apporter le dessert"));
  EXPECT_EQ(read1->location, QStringLiteral("Chez Camille"));

  // A file that changes under every try is left as the other program wrote it.
  syncs = 0;
  syncsWanted = 100;
  StoreEvent again = *store.event(id);
  again.title = QStringLiteral("Ours");
  try {
    store.save(again, EventSpan::thisEvent);
    ADD_FAILURE() << "a file changing under the write was replaced";
  } catch (const EventStoreError& error) {
    EXPECT_EQ(error.kind, EventStoreError::Kind::conflict);
  }
  EXPECT_TRUE(
      read(QStringLiteral("apple.ics")).contains("SUMMARY:Dîner chez Camille (" + QByteArray::number(syncs)));
  EXPECT_FALSE(read(QStringLiteral("apple.ics")).contains("SUMMARY:Ours"));
}

// --- rules written to hurt --------------------------------------------------

TEST_F(CalendarFiles, ARunawayRuleIsListedOnceAndFollowedWithinBounds) {
  const char* rules[] = {
      "FREQ=SECONDLY",
      "FREQ=SECONDLY;COUNT=200000",
      "FREQ=MINUTELY",
      // libical looks for a match second by second until far-off years.
      "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30",
      "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30;COUNT=5",
      "FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30",
  };
  int n = 0;
  for (const char* rule : rules) {
    ++n;
    put(QStringLiteral("runaway-%1.ics").arg(n),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:runaway-" + QByteArray::number(n) +
            "\r\nDTSTAMP:20250301T000000Z\r\nDTSTART:20250325T090000Z\r\nDURATION:PT1S\r\nRRULE:" + rule +
            "\r\nSUMMARY:Spam\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  }
  put(QStringLiteral("daily.ics"),
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:daily\r\nDTSTAMP:20250301T000000Z\r\n"
      "DTSTART:20200101T080000Z\r\nDURATION:PT1H\r\nRRULE:FREQ=DAILY\r\nSUMMARY:Tous les jours\r\n"
      "END:VEVENT\r\nEND:VCALENDAR\r\n");
  auto store = fixture.store();
  const QList<StoreEvent> events = week(*store);
  QHash<QString, int> counts;
  for (const StoreEvent& e : events) {
    counts[e.uid] += 1;
    EXPECT_EQ(e.occurrencesCapped,
              e.uid.startsWith(QLatin1String("runaway")) && e.uid != QLatin1String("runaway-4") &&
                  e.uid != QLatin1String("runaway-5") && e.uid != QLatin1String("runaway-6"))
        << e.uid.toStdString();
  }
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(counts.value(QStringLiteral("runaway-%1").arg(i)), 1) << i;
  // Rules that never match list nothing, and cost no more than the others.
  for (int i = 4; i <= 6; ++i) EXPECT_EQ(counts.value(QStringLiteral("runaway-%1").arg(i)), 0) << i;
  EXPECT_EQ(counts.value(QStringLiteral("daily")), 7);
  // The first occurrence stands for the series and can be found again.
  for (const StoreEvent& e : events) {
    if (!e.occurrencesCapped) continue;
    EXPECT_EQ(e.start, utc("2025-03-25T09:00:00Z"));
    EXPECT_TRUE(store->occurrence(e.identifier, *e.occurrenceDate));
  }
}

// A rule libical follows second by second for years, a daily series since
// year 1, a zone name of 60,000 characters and an event without a start:
// each is read at the cost of an ordinary event.
TEST_F(CalendarFiles, CostlyRulesAndZoneNamesAreReadAtTheCostOfOrdinaryOnes) {
  put(QStringLiteral("costly.ics"));
  auto store = fixture.store();
  QHash<QString, QList<StoreEvent>> byUid;
  for (const StoreEvent& e : week(*store)) byUid[e.uid].append(e);
  // No 29 February near the week.
  EXPECT_FALSE(byUid.contains(QStringLiteral("leap-seconds")));
  EXPECT_FALSE(byUid.contains(QStringLiteral("no-start")));
  const QList<StoreEvent> daily = byUid.value(QStringLiteral("since-year-one"));
  ASSERT_EQ(daily.size(), 7);
  EXPECT_FALSE(daily.first().occurrencesCapped);
  EXPECT_EQ(daily.first().start, utc("2025-03-24T08:00:00Z"));
  // Too long to be looked up, the zone name names no zone: the store's zone
  // (Paris) reads the time, not the New York its end spells.
  const QList<StoreEvent> longZone = byUid.value(QStringLiteral("long-zone"));
  ASSERT_EQ(longZone.size(), 1);
  EXPECT_EQ(longZone.first().start, utc("2025-03-26T08:00:00Z"));

  // Over eight thousand years, the daily series is listed once; the rule
  // followed second by second finds nothing within its steps.
  QStringList listed;
  for (const StoreEvent& e : store->events(utc("0001-01-01T00:00:00Z"), utc("9000-01-01T00:00:00Z"))) {
    if (e.identifier.startsWith(QLatin1String("work/costly.ics")))
      listed.append(e.uid + (e.occurrencesCapped ? QStringLiteral(" once") : QString()));
  }
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"long-zone", "since-year-one once"}));
}

// --- files over the limits, NUL bytes, several calendars ---------------------

TEST_F(CalendarFiles, FilesOverTheSizeOrLineLimitsAreSkippedWithAWarning) {
  auto event = [](const QByteArray& uid, const QByteArray& extra) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20250301T000000Z\r\nDTSTART:20250325T090000Z\r\nDURATION:PT1H\r\nSUMMARY:" + uid +
           "\r\n" + extra + "END:VEVENT\r\nEND:VCALENDAR\r\n";
  };
  QByteArray manyParameters = "X-A";
  for (int i = 0; i < 100000; ++i) manyParameters += ";P" + QByteArray::number(i) + "=v";
  QByteArray foldedParameters = "X-B";
  for (int i = 0; i < 300; ++i) foldedParameters += ";P" + QByteArray::number(i) + "=v\r\n ";
  put(QStringLiteral("huge.ics"), event("huge", "DESCRIPTION:" + QByteArray(5 * 1024 * 1024, 'x') + "\r\n"));
  put(QStringLiteral("long-line.ics"),
      event("long-line", "DESCRIPTION:" + QByteArray(300 * 1024, 'x') + "\r\n"));
  put(QStringLiteral("parameters.ics"), event("parameters", manyParameters + ":x\r\n"));
  put(QStringLiteral("folded-parameters.ics"), event("folded-parameters", foldedParameters + ":x\r\n"));
  put(QStringLiteral("fine.ics"), event("fine", "DESCRIPTION:" + QByteArray(100 * 1024, 'x') + "\r\n"));
  Messages messages;
  auto store = fixture.store();
  QStringList listed;
  for (const StoreEvent& e : week(*store)) listed.append(e.uid);
  EXPECT_EQ(listed, QStringList{QStringLiteral("fine")});
  for (const char* name : {"huge.ics", "long-line.ics", "parameters.ics", "folded-parameters.ics"}) {
    const QString path = QStringLiteral("/") + QLatin1String(name);
    const auto warned = std::count_if(messages.list().cbegin(), messages.list().cend(),
                                      [&](const QString& m) { return m.contains(path); });
    EXPECT_EQ(warned, 1) << name;
  }
  // Once per file and change: a second scan says nothing more.
  store->reset();
  week(*store);
  EXPECT_EQ(messages.list().size(), 4);
}

TEST_F(CalendarFiles, ANulByteHidesOnlyTheEventItIsInAndEveryCalendarOfAFileIsRead) {
  auto event = [](const QByteArray& uid, const QByteArray& day) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250301T000000Z\r\nDTSTART:202503" + day +
           "T090000Z\r\nDURATION:PT1H\r\nSUMMARY:" + uid + "\r\nEND:VEVENT\r\n";
  };
  // Two NUL bytes sit inside the first event.
  const QByteArray nulByte(1, '\0');
  const QByteArray damaged =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:cut\r\n"
      "DTSTART:20250325T090000Z\r\nSUMMARY:a" +
      nulByte + "b\r\nDESCRIPTION:" + nulByte + "\r\nEND:VEVENT\r\n";
  const QByteArray nul = damaged + event("after", "27") + "END:VCALENDAR\r\n";
  const QByteArray two = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + event("one", "25") +
                         "END:VCALENDAR\r\nBEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + event("two", "26") +
                         "END:VCALENDAR\r\n";
  put(QStringLiteral("nul.ics"), nul);
  put(QStringLiteral("two.ics"), two);
  Messages messages;
  auto store = fixture.store();
  QStringList listed;
  for (const StoreEvent& e : week(*store)) listed.append(e.uid);
  EXPECT_EQ(listed, (QStringList{"one", "two", "after"}));
  // Told once, for that file.
  EXPECT_EQ(std::count_if(messages.list().cbegin(), messages.list().cend(),
                          [](const QString& m) {
                            return m.contains(QLatin1String("nul.ics")) && m.contains(QLatin1String("NUL"));
                          }),
            1);

  // An edit of the event after it keeps the damaged one as it was.
  const std::optional<StoreEvent> found = store->event(QStringLiteral("work/nul.ics"));
  ASSERT_TRUE(found && found->uid == QLatin1String("after"));
  StoreEvent after = *found;
  after.title = QStringLiteral("après");
  store->save(after, EventSpan::thisEvent);
  const QByteArray text = read(QStringLiteral("nul.ics"));
  EXPECT_TRUE(text.contains("SUMMARY:après"));
  EXPECT_TRUE(text.startsWith(damaged));
  // Each calendar of a file keeps its events through an edit of one of them.
  StoreEvent two2;
  for (const StoreEvent& e : week(*store))
    if (e.uid == QLatin1String("two")) two2 = e;
  two2.title = QStringLiteral("deux");
  store->save(two2, EventSpan::thisEvent);
  listed.clear();
  for (const StoreEvent& e : week(*store)) listed.append(e.title);
  EXPECT_EQ(listed, (QStringList{"one", "deux", "après"}));
  EXPECT_EQ(read(QStringLiteral("two.ics")).count("BEGIN:VCALENDAR"), 2);
}

// --- the interface thread -----------------------------------------------------

TEST_F(CalendarFiles, ReadsOnTheInterfaceThreadNeverReadAFileAndAWorkerRefreshFollows) {
  put(QStringLiteral("periods.ics"));
  VdirEventStore store(readsOnThisThread());
  QSignalSpy changed(&store, &EventStore::changed);

  // Nothing read yet: the interface thread gets nothing and does not wait.
  EXPECT_TRUE(store.calendars(CalendarEntityType::event).isEmpty());
  EXPECT_TRUE(week(store).isEmpty());
  ASSERT_TRUE(changed.wait(5000));
  EXPECT_EQ(store.calendars(CalendarEntityType::event).size(), 2);
  EXPECT_EQ(week(store, QStringLiteral("work/periods.ics")).size(), 4);

  // A changed file: the worker reads it again, and says so.
  QByteArray text = sample(QStringLiteral("periods.ics"));
  text.replace("SUMMARY:Atelier", "SUMMARY:Atelier modifié");
  put(QStringLiteral("periods.ics"), text);
  store.reset();
  week(store);
  ASSERT_TRUE(changed.wait(5000));
  const QList<StoreEvent> refreshed = week(store, QStringLiteral("work/periods.ics"));
  ASSERT_FALSE(refreshed.isEmpty());
  EXPECT_EQ(refreshed.first().title, QStringLiteral("Atelier modifié"));

  // A worker reads the files itself. (A thread of its own: waiting for a
  // pool's task can run it on the waiting thread.)
  text.replace("Atelier modifié", "Atelier du jeudi matin");
  put(QStringLiteral("periods.ics"), text);
  store.reset();
  const QList<StoreEvent> fromWorker = std::async(std::launch::async, [&] { return week(store); }).get();
  ASSERT_FALSE(fromWorker.isEmpty());
  EXPECT_EQ(fromWorker.first().title, QStringLiteral("Atelier du jeudi matin"));
}

TEST_F(CalendarFiles, AnInterfaceReaderAnsweredWhileAWorkerLooksAtTheFolderIsToldOnceItHasLooked) {
  // Enough files that the worker's first look is still under way when the
  // interface thread asks.
  const QByteArray text = sample(QStringLiteral("periods.ics"));
  for (int n = 0; n < 400; ++n) {
    QByteArray copy = text;
    copy.replace("UID:", "UID:copy-" + QByteArray::number(n) + '-');
    put(QStringLiteral("copy-%1.ics").arg(n), copy);
  }
  VdirEventStore store(readsOnThisThread());
  QSignalSpy changed(&store, &EventStore::changed);

  std::promise<void> reading;
  auto worker = std::async(std::launch::async, [&] {
    reading.set_value();
    return week(store);
  });
  reading.get_future().wait();
  const bool answeredBeforeTheLook = store.calendars(CalendarEntityType::event).isEmpty();
  EXPECT_FALSE(worker.get().isEmpty());
  // However the two reads met, the interface thread hears of the calendars.
  if (answeredBeforeTheLook) {
    ASSERT_TRUE(changed.wait(5000));
  }
  EXPECT_EQ(store.calendars(CalendarEntityType::event).size(), 2);
}

// --- what peers need to see a change ------------------------------------------

TEST_F(CalendarFiles, EveryWriteStampsTheEventAndSignificantChangesOfAMeetingRaiseItsSequence) {
  const QString meeting = put(QStringLiteral("google.ics"));
  const QString alone = put(QStringLiteral("bare-lf.ics"));
  auto store = fixture.store();
  // The first event's line of that name (the series' own in these files).
  auto first = [&](const QString& file, const QByteArray& name) {
    const QList<QByteArray> lines = linesNamed(fixture.read(file), name);
    return lines.isEmpty() ? QByteArray() : lines.first();
  };
  auto sequence = [&](const QString& file) { return first(file, "SEQUENCE"); };
  auto stampedNow = [&](const QString& file, const QByteArray& name) {
    const QByteArray line = first(file, name);
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(line.mid(line.indexOf(':') + 1)),
                                               QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    return std::abs(QDateTime(at.date(), at.time(), Qt::UTC).secsTo(QDateTime::currentDateTimeUtc())) < 60;
  };
  const struct {
    const char* what;
    std::function<void(StoreEvent&)> apply;
    QByteArray meetingSequence;
  } steps[] = {
      {"title", [](StoreEvent& e) { e.title = QStringLiteral("Point"); }, "SEQUENCE:2"},
      {"notes", [](StoreEvent& e) { e.notes = QStringLiteral("Rien"); }, "SEQUENCE:2"},
      {"place", [](StoreEvent& e) { e.location = QStringLiteral("Salle 3"); }, "SEQUENCE:3"},
      {"end", [](StoreEvent& e) { e.end = e.end.addSecs(1800); }, "SEQUENCE:4"},
      {"rule", [](StoreEvent& e) { e.recurrence->interval = 2; }, "SEQUENCE:5"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    for (const QString& file : {meeting, alone}) {
      StoreEvent e = *store->event(file);
      if (!e.recurrence && std::string(step.what) == "rule") continue;
      step.apply(e);
      store->save(e, EventSpan::futureEvents);
      EXPECT_TRUE(stampedNow(file, "DTSTAMP"));
      EXPECT_TRUE(stampedNow(file, "LAST-MODIFIED"));
      EXPECT_EQ(sequence(file), file == meeting ? step.meetingSequence : QByteArray());
    }
  }
  // Removing one occurrence changes the series' dates: the invitees hear of it.
  const QList<StoreEvent> occurrences =
      store->events(utc("2025-04-01T00:00:00Z"), utc("2025-05-01T00:00:00Z"));
  const auto later = std::find_if(occurrences.cbegin(), occurrences.cend(), [&](const StoreEvent& e) {
    return e.identifier == meeting && !e.detached;
  });
  ASSERT_NE(later, occurrences.cend());
  store->remove(*later, EventSpan::thisEvent);
  EXPECT_EQ(sequence(meeting), QByteArray("SEQUENCE:6"));
}

}  // namespace
