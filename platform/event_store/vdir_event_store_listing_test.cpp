// A listing handed over one occurrence at a time: the occurrences of one
// component share what is mapped once, so each must still read exactly as
// the store reads that occurrence alone, in the listing's order.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/event_store/testing/vdir_fixture.h"
#include "platform/threads/worker_pool.h"

namespace {

QByteArray calendarOf(const QByteArray& events) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara//Test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

QByteArray vevent(const QByteArray& uid, const QByteArray& lines) {
  return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

bool inOrder(const StoreEvent& a, const StoreEvent& b) {
  if (a.start != b.start) return a.start < b.start;
  if (a.end != b.end) return a.end < b.end;
  if (a.calendarId != b.calendarId) return a.calendarId < b.calendarId;
  if (a.identifier != b.identifier) return a.identifier < b.identifier;
  return a.occurrenceDate <= b.occurrenceDate;
}

}  // namespace

TEST(VdirEventStoreListing, EachVisitedOccurrenceReadsAsItsOwnOccurrenceInOrder) {
  VdirFixture fixture;
  // The hostile files as a calendar of their own (runaway and costly rules).
  const QDir hostile((KELVARA_EVENT_STORE_TESTDATA + QStringLiteral("/hostile")));
  for (const QString& name : hostile.entryList({QStringLiteral("*.ics")}, QDir::Files)) {
    QFile in(hostile.filePath(name));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    fixture.write(QStringLiteral("hostile/") + name, in.readAll());
  }
  // Two calendars with occurrences at the same start and end (ties broken
  // by calendar, identifier and original start); a weekly series whose
  // moved occurrence lands on another one's start, with its own title and
  // attendee; a series too dense to list but once.
  const QByteArray same = "DTSTART:20250324T090000Z\r\nDTEND:20250324T100000Z\r\nSUMMARY:Même heure\r\n";
  fixture.write(QStringLiteral("ties/a.ics"), calendarOf(vevent("tie-a", same)));
  fixture.write(QStringLiteral("ties/b.ics"), calendarOf(vevent("tie-b", same) + vevent("tie-c", same)));
  fixture.write(QStringLiteral("work/same.ics"), calendarOf(vevent("tie-w", same)));
  fixture.write(QStringLiteral("ties/weekly.ics"),
                calendarOf(vevent("weekly",
                                  "DTSTART;TZID=Europe/Paris:20250317T100000\r\nDURATION:PT1H\r\n"
                                  "RRULE:FREQ=WEEKLY;COUNT=6\r\nSUMMARY:Hebdo\r\n"
                                  "ATTENDEE;CN=Léa;PARTSTAT=ACCEPTED:mailto:lea@example.com\r\n") +
                           vevent("weekly",
                                  "RECURRENCE-ID;TZID=Europe/Paris:20250407T100000\r\n"
                                  "DTSTART;TZID=Europe/Paris:20250331T100000\r\nDURATION:PT2H\r\n"
                                  "SUMMARY:Hebdo déplacé\r\nLOCATION:Ailleurs\r\n") +
                           vevent("dense",
                                  "DTSTART:20250301T000000Z\r\nDURATION:PT1M\r\n"
                                  "RRULE:FREQ=MINUTELY\r\nSUMMARY:Sans fin\r\n")));
  auto store = fixture.store();
  const QDateTime from = utc("2025-03-01T00:00:00Z"), to = utc("2025-05-01T00:00:00Z");

  qsizetype announced = -1;
  QList<StoreEvent> visited;
  ASSERT_TRUE(store->visitEvents(
      from, to, [&](qsizetype count) { announced = count; },
      [&](const StoreEvent& e) { visited.append(e); }));
  EXPECT_EQ(announced, visited.size());
  EXPECT_EQ(visited, store->events(from, to));
  // The same occurrences as their events, each given once.
  const EventListing listing = store->listing(from, to);
  ASSERT_EQ(listing.occurrences.size(), visited.size());
  for (qsizetype i = 0; i < visited.size(); ++i) EXPECT_EQ(listing.occurrence(i), visited.at(i)) << i;
  QSet<qsizetype> used;
  for (const EventListing::Occurrence& o : listing.occurrences) used.insert(o.event);
  EXPECT_EQ(used.size(), listing.events.size());
  EXPECT_LT(listing.events.size(), listing.occurrences.size());

  int capped = 0, detached = 0, ties = 0;
  for (qsizetype i = 0; i < visited.size(); ++i) {
    const StoreEvent& e = visited.at(i);
    SCOPED_TRACE(e.identifier.toStdString() + " " + e.occurrenceDate->toString(Qt::ISODate).toStdString());
    if (i > 0) {
      EXPECT_TRUE(inOrder(visited.at(i - 1), e));
      ties += visited.at(i - 1).start == e.start && visited.at(i - 1).end == e.end;
    }
    capped += e.occurrencesCapped;
    detached += e.detached;
    const auto alone = store->occurrence(e.identifier, *e.occurrenceDate);
    ASSERT_TRUE(alone);
    StoreEvent listed = e;
    listed.occurrencesCapped = false;  // only a window knows it held more
    EXPECT_EQ(listed, *alone);
  }
  EXPECT_GE(capped, 1);
  EXPECT_GE(detached, 2);
  EXPECT_GE(ties, 3);
}

TEST(VdirEventStoreListing, ACancelledListingVisitsNothing) {
  VdirFixture fixture;
  auto store = fixture.store();
  const std::atomic<bool> cancelled = true;
  int visits = 0;
  EXPECT_FALSE(store->visitEvents(
      utc("2025-03-01T00:00:00Z"), utc("2025-05-01T00:00:00Z"), nullptr, [&](const StoreEvent&) { ++visits; },
      std::nullopt, &cancelled));
  EXPECT_EQ(visits, 0);
  const EventListing listing =
      store->listing(utc("2025-03-01T00:00:00Z"), utc("2025-05-01T00:00:00Z"), std::nullopt, &cancelled);
  EXPECT_TRUE(listing.events.isEmpty() && listing.occurrences.isEmpty());
}

// A year's listing is made from many files at once: it must read as the
// same files listed one by one, whatever file lands in whichever run.
TEST(VdirEventStoreListing, ManyFilesListAsEachOccurrenceReadsAlone) {
  VdirFixture fixture;
  const QStringList calendars = {QStringLiteral("lots-a"), QStringLiteral("lots-b"),
                                 QStringLiteral("lots-c")};
  qsizetype expected = 0;
  for (int n = 0; n < 150; ++n) {
    const QByteArray uid = "many-" + QByteArray::number(n);
    // Every fifth file a weekly series of four, the others one event; many
    // share their start and end with another file's.
    const QByteArray day = QByteArray::number(10 + n % 15);
    const QByteArray lines = "DTSTART;TZID=Europe/Paris:202503" + day + "T0" + QByteArray::number(8 + n % 2) +
                             "0000\r\nDURATION:PT1H\r\nSUMMARY:Titre " + QByteArray::number(n) + "\r\n" +
                             (n % 5 == 0 ? "RRULE:FREQ=WEEKLY;COUNT=4\r\n" : "");
    fixture.write(calendars.at(n % 3) + QStringLiteral("/many-%1.ics").arg(n),
                  calendarOf(vevent(uid, lines)));
    expected += n % 5 == 0 ? 4 : 1;
  }
  auto store = fixture.store();
  const QDateTime from = utc("2025-03-09T00:00:00Z"), to = utc("2025-05-01T00:00:00Z");
  QList<StoreEvent> visited;
  qsizetype announced = -1;
  ASSERT_TRUE(store->visitEvents(
      from, to, [&](qsizetype count) { announced = count; }, [&](const StoreEvent& e) { visited.append(e); },
      calendars));
  EXPECT_EQ(announced, visited.size());
  EXPECT_EQ(visited.size(), expected);
  for (qsizetype i = 0; i < visited.size(); ++i) {
    const StoreEvent& e = visited.at(i);
    SCOPED_TRACE(e.identifier.toStdString());
    if (i > 0) {
      EXPECT_TRUE(inOrder(visited.at(i - 1), e));
    }
    const auto alone = store->occurrence(e.identifier, *e.occurrenceDate);
    ASSERT_TRUE(alone);
    EXPECT_EQ(e, *alone);
    EXPECT_EQ(e.title, QStringLiteral("Titre ") + e.uid.mid(5));
  }
  // What the listing was read from, when asked: the store's content key.
  const EventListing keyed = store->listing(from, to, calendars, nullptr, true);
  EXPECT_FALSE(keyed.contentKey.isEmpty());
  EXPECT_EQ(keyed.contentKey, store->contentKey());
  EXPECT_EQ(keyed.occurrences.size(), expected);
  EXPECT_TRUE(store->listing(from, to, calendars).contentKey.isEmpty());
}

// A store that decodes each file for one listing alone lists what a store
// that keeps them lists, on a first sight and from the index it wrote.
TEST(VdirEventStoreListing, AStoreKeepingNoParsedFilesListsTheSame) {
  VdirFixture fixture;
  const QDir hostile((KELVARA_EVENT_STORE_TESTDATA + QStringLiteral("/hostile")));
  for (const QString& name : hostile.entryList({QStringLiteral("*.ics")}, QDir::Files)) {
    QFile in(hostile.filePath(name));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    fixture.write(QStringLiteral("hostile/") + name, in.readAll());
  }
  for (int n = 0; n < 80; ++n) {
    fixture.write(
        QStringLiteral("lots/e%1.ics").arg(n),
        calendarOf(vevent("lots-" + QByteArray::number(n),
                          "DTSTART;TZID=Europe/Paris:202503" + QByteArray::number(10 + n % 18) +
                              "T090000\r\nDURATION:PT1H\r\nSUMMARY:Événement " + QByteArray::number(n) +
                              "\r\n" + (n % 4 == 0 ? "RRULE:FREQ=DAILY;COUNT=3\r\n" : ""))));
  }
  const QDateTime from = utc("2025-03-01T00:00:00Z"), to = utc("2025-05-01T00:00:00Z");
  const QList<StoreEvent> expected = fixture.store()->events(from, to);
  ASSERT_GE(expected.size(), 120);
  const auto store = [&] {
    VdirEventStore::Options options;
    options.root = fixture.root();
    options.zone = VdirFixture::paris();
    options.watch = false;
    options.cacheDirectory = fixture.cache();
    options.keepParsed = false;
    return std::make_unique<VdirEventStore>(options);
  };
  for (const char* run : {"first sight", "from the index"}) {
    SCOPED_TRACE(run);
    auto s = store();
    EXPECT_EQ(s->events(from, to), expected);
    // Twice in one process: nothing the first listing let go is missing.
    EXPECT_EQ(s->events(from, to), expected);
    s->waitForRescans();
  }
}

// A first sight reads a calendar's regular files where they are, and its
// links only while they lead to a file under the root; a FIFO is never
// opened for reading (it would block the scan).
TEST(VdirEventStoreListing, AFirstSightReadsRegularFilesAndLinksThatStayUnderTheRoot) {
  VdirFixture fixture;
  QTemporaryDir outside;
  const auto event = [](const QByteArray& uid) {
    return calendarOf(vevent(uid, "DTSTART:20250324T090000Z\r\nDURATION:PT1H\r\nSUMMARY:" + uid + "\r\n"));
  };
  fixture.write(QStringLiteral("linked/plain.ics"), event("plain"));
  fixture.write(QStringLiteral("kept.ics"), event("inside"));
  {
    QFile secret(outside.filePath(QStringLiteral("secret.ics")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write(event("outside"));
  }
  ASSERT_TRUE(QFile::link(fixture.path(QStringLiteral("kept.ics")),
                          fixture.path(QStringLiteral("linked/inside.ics"))));
  ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("secret.ics")),
                          fixture.path(QStringLiteral("linked/outside.ics"))));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fixture.path(QStringLiteral("linked/pipe.ics"))).constData(), 0600),
            0);
  auto store = fixture.store();
  QStringList titles;
  for (const StoreEvent& e : store->events(utc("2025-03-24T00:00:00Z"), utc("2025-03-25T00:00:00Z"),
                                           QStringList{QStringLiteral("linked")}))
    titles.append(e.title);
  titles.sort();
  EXPECT_EQ(titles, QStringList({QStringLiteral("inside"), QStringLiteral("plain")}));
}

// A fresh process reads the names of a calendar's files again only when its
// folder changed since the index was written; every file is still looked
// at. Each change made from outside after that (in place, leaving the
// folder as it was, or through the folder) is listed by the next process
// and by the running store, as a store without index lists it.
TEST(VdirEventStoreListing, ChangesFromOutsideAreSeenThoughTheFolderNamesAreKept) {
  const QByteArray a = vevent("a", "DTSTART:20250318T090000Z\r\nDTEND:20250318T100000Z\r\nSUMMARY:Alpha\r\n");
  const QByteArray b = vevent("b", "DTSTART:20250319T090000Z\r\nDTEND:20250319T100000Z\r\nSUMMARY:Bravo\r\n");
  const QByteArray bEdited =
      vevent("b", "DTSTART:20250320T140000Z\r\nDTEND:20250320T150000Z\r\nSUMMARY:Brava\r\n");
  const QByteArray c =
      vevent("c", "DTSTART:20250321T090000Z\r\nDTEND:20250321T100000Z\r\nSUMMARY:Charlie\r\n");
  struct Case {
    const char* what;
    std::function<void(const VdirFixture&)> change;
  };
  const QList<Case> cases{
      {"a file rewritten in place",
       [&](const VdirFixture& f) {
         QFile out(f.path(QStringLiteral("mine/b.ics")));
         ASSERT_TRUE(out.open(QIODevice::ReadWrite | QIODevice::Truncate));
         out.write(calendarOf(bEdited));
       }},
      {"a file appended to in place",
       [&](const VdirFixture& f) {
         QFile out(f.path(QStringLiteral("mine/b.ics")));
         ASSERT_TRUE(out.open(QIODevice::ReadWrite));
         out.seek(out.size() - qsizetype(strlen("END:VCALENDAR\r\n")));
         out.write(c + "END:VCALENDAR\r\n");
       }},
      {"a file added", [&](const VdirFixture& f) { f.write(QStringLiteral("mine/c.ics"), calendarOf(c)); }},
      {"a file removed", [&](const VdirFixture& f) { QFile::remove(f.path(QStringLiteral("mine/b.ics"))); }},
      {"a file renamed",
       [&](const VdirFixture& f) {
         QFile::rename(f.path(QStringLiteral("mine/b.ics")), f.path(QStringLiteral("mine/d.ics")));
       }},
      {"a file replaced by another",
       [&](const VdirFixture& f) {
         f.write(QStringLiteral("mine/.b.ics.new"), calendarOf(bEdited));
         ::rename(QFile::encodeName(f.path(QStringLiteral("mine/.b.ics.new"))).constData(),
                  QFile::encodeName(f.path(QStringLiteral("mine/b.ics"))).constData());
       }},
      {"a calendar added",
       [&](const VdirFixture& f) { f.write(QStringLiteral("more/c.ics"), calendarOf(c)); }},
  };
  const QDateTime from = utc("2025-03-17T00:00:00Z"), to = utc("2025-03-24T00:00:00Z");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    VdirFixture fixture;
    fixture.write(QStringLiteral("mine/a.ics"), calendarOf(a));
    fixture.write(QStringLiteral("mine/b.ics"), calendarOf(b));
    auto withIndex = [&] {
      VdirEventStore::Options options;
      options.root = fixture.root();
      options.zone = VdirFixture::paris();
      options.watch = false;
      options.cacheDirectory = fixture.cache();
      // Longer than a tick of the file system's clock here, short enough
      // for a test.
      options.folderSettledAfterMs = 50;
      return std::make_unique<VdirEventStore>(options);
    };
    // The folders left alone long enough for their names to be kept.
    QThread::msleep(120);
    auto running = withIndex();
    ASSERT_GE(running->events(from, to).size(), 2);
    running->waitForRescans();
    // A second process finds the index as the first left it.
    auto second = withIndex();
    ASSERT_EQ(second->events(from, to), running->events(from, to));
    second->waitForRescans();

    QThread::msleep(20);
    test.change(fixture);
    const QList<StoreEvent> expected = fixture.store()->events(from, to);
    ASSERT_NE(expected, running->events(from, to));
    EXPECT_EQ(withIndex()->events(from, to), expected);
    running->reset();
    EXPECT_EQ(running->events(from, to), expected);
  }
}

namespace {

// A folder of `count` one-event files in two calendars, each event on its
// own day of 2025.
void writeManyEvents(const QString& root, int count) {
  for (int n = 0; n < count; ++n) {
    const QString folder = QDir(root).filePath(n % 2 ? QStringLiteral("home") : QStringLiteral("work"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("event-%1.ics").arg(n)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDate day = QDate(2025, 1, 1).addDays(n % 365);
    file.write(calendarOf(vevent("event-" + QByteArray::number(n),
                                 "DTSTART:" + day.toString(u"yyyyMMdd").toLatin1() +
                                     "T090000Z\r\nDURATION:PT1H\r\nSUMMARY:Quête\r\n")));
  }
}

}  // namespace

// A first look at a folder made for a read on a worker stops between two
// files once that read is no longer wanted: only the files already under
// way are read after the stop. What it read stays read: the next look
// reads only the files it did not, and every event is there.
TEST(VdirEventStoreListing, AFirstLookStopsBetweenFilesWhenItsReadIsCancelledAndKeepsWhatItRead) {
  QTemporaryDir dir;
  constexpr int kFiles = 400;
  constexpr int kStopAt = 10;
  writeManyEvents(dir.path(), kFiles);
  std::atomic<bool> cancelled = false;
  std::atomic<int> reads = 0;
  VdirEventStore::Options options;
  options.root = dir.path();
  options.zone = VdirFixture::paris();
  options.watch = false;
  options.beforeRead = [&](const QString&) {
    if (++reads == kStopAt) cancelled = true;
  };
  VdirEventStore store(options);
  const QDateTime from = utc("2025-01-01T00:00:00Z"), to = utc("2026-01-01T00:00:00Z");

  EXPECT_FALSE(store.visitEvents(from, to, nullptr, [](const StoreEvent&) {}, std::nullopt, &cancelled));
  // The files whose reads began before the stop: at most one per thread.
  EXPECT_LE(reads, kStopAt + WorkerPool::instance()->maxThreadCount());
  const int readBeforeTheStop = reads;

  EXPECT_EQ(store.events(from, to).size(), kFiles);
  EXPECT_EQ(reads, kFiles) << readBeforeTheStop << " read before the stop were read again";
}

// The store's stop ends the look under way between two files and begins no
// other: reads answer from what was read, and read no file.
TEST(VdirEventStoreListing, AStoppedStoreEndsItsFirstLookAndBeginsNoOther) {
  QTemporaryDir dir;
  constexpr int kFiles = 400;
  constexpr int kStopAt = 10;
  writeManyEvents(dir.path(), kFiles);
  std::atomic<int> reads = 0;
  VdirEventStore* stopped = nullptr;
  VdirEventStore::Options options;
  options.root = dir.path();
  options.zone = VdirFixture::paris();
  options.watch = false;
  options.beforeRead = [&](const QString&) {
    if (++reads == kStopAt) stopped->stop();
  };
  VdirEventStore store(options);
  stopped = &store;
  const QDateTime from = utc("2025-01-01T00:00:00Z"), to = utc("2026-01-01T00:00:00Z");

  const qsizetype listed = store.events(from, to).size();
  EXPECT_LE(reads, kStopAt + WorkerPool::instance()->maxThreadCount());
  EXPECT_LE(listed, reads);
  const int readAtTheStop = reads;
  EXPECT_EQ(store.events(from, to).size(), listed);
  store.reset();
  (void)store.calendars(CalendarEntityType::event);
  (void)store.reminders();
  EXPECT_EQ(reads, readAtTheStop);
}
