#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>

#include "data/testing/calendar_file.h"
#include "data/testing/calendar_folder_copy.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/threads/testing/hang_guard.h"
#include "platform/threads/testing/pool_limit.h"
#include "platform/threads/worker_pool.h"
#include "platform/event_store/vdir_event_store.h"

namespace {

constexpr int kEventsPerCalendar = 150;
constexpr int kTodos = 20;

using CalendarFileText::calendarFile;
using CalendarFileText::writeFile;

// Two calendars of meetings spread over the week of Monday 17 March 2025, one
// file each, and a list of to-dos: enough files for a first look at the
// folder to spread its reads over the pool.
void writeFolder(const QString& root) {
  for (const QString& calendar : {QStringLiteral("travail"), QStringLiteral("perso")}) {
    const QString folder = QDir(root).filePath(calendar);
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/displayname"), calendar.toUtf8());
    for (int i = 0; i < kEventsPerCalendar; ++i) {
      const QByteArray id = calendar.toUtf8() + '-' + QByteArray::number(i);
      const QByteArray start =
          "202503" + QByteArray::number(17 + i % 7) + 'T' + QByteArray::number(10 + i % 9);
      writeFile(folder + QStringLiteral("/%1.ics").arg(i),
                calendarFile({"BEGIN:VEVENT", "UID:" + id + "@kelvara.test", "DTSTAMP:20250301T000000Z",
                              "SUMMARY:Réunion " + id, "DTSTART;TZID=Europe/Paris:" + start + "0000",
                              "DTEND;TZID=Europe/Paris:" + start + "3000", "END:VEVENT"}));
    }
  }
  const QString tasks = QDir(root).filePath(QStringLiteral("taches"));
  QDir().mkpath(tasks);
  for (int i = 0; i < kTodos; ++i) {
    const QByteArray n = QByteArray::number(i);
    writeFile(tasks + QStringLiteral("/todo-%1.ics").arg(i),
              calendarFile({"BEGIN:VTODO", "UID:todo-" + n + "@kelvara.test", "DTSTAMP:20250301T000000Z",
                            "SUMMARY:Tâche " + n, "END:VTODO"}));
  }
}

// The app's start on a machine of one or two cores: the calendar store sees
// its folder for the first time, the side quests read the to-dos while the
// quest store loads the week, and both stores end. Every start of the loop
// shows the week's quests and ends; one that hangs fails the run.
TEST(QuestStoreStart, EveryStartLoadsTheWeekAndEndsOnOneOrTwoWorkerThreads) {
  using namespace std::chrono_literals;
  QTemporaryDir dir;
  writeFolder(dir.path());
  for (const int threads : {1, 2}) {
    const PoolLimit limit(threads);
    for (int start = 0; start < 8; ++start) {
      SCOPED_TRACE(testing::Message() << threads << " threads, start " << start);
      const HangGuard guard(
          60s, "a start of the calendar and quest stores on " + std::to_string(threads) + " worker threads");
      std::unique_ptr<VdirEventStore> calendars = parisCalendarStore(dir.path());
      {
        QuestStoreFixture f;
        QuestStore& store = f.make(*calendars);
        EventStore* files = calendars.get();
        QFuture<qsizetype> todos = WorkerPool::run([files] {
          files->reset();
          return files->reminders().size();
        });
        f.loadWeek();
        EXPECT_EQ(store.quests().size(), 2 * kEventsPerCalendar);
        EXPECT_EQ(todos.result(), kTodos);
      }
      calendars.reset();
      WorkerPool::waitForDone();
    }
  }
}

// The calendar store as the app opens it at a later start: its index kept
// in the cache folder by the run before, reads on the interface thread
// answered from what it has looked at so far.
std::unique_ptr<VdirEventStore> indexedCalendarStore(const QString& root, const QString& cache) {
  VdirEventStore::Options options;
  options.root = root;
  options.cacheDirectory = cache;
  options.zone = QTimeZone("Europe/Paris");
  options.watch = false;
  options.interfaceThread = QCoreApplication::instance()->thread();
  return std::make_unique<VdirEventStore>(options);
}

// A start: a screen asks for the calendars on the interface thread before
// the window is read, which makes the calendar store take its first look
// at the folder and announce it. That look found nothing the window's read
// did not see, so the window is read once; a look that finds a file
// changed from outside still reads it again.
TEST(QuestStoreStart, TheFirstLookAtAnUnchangedFolderReadsTheWindowOnceAndAnOutsideChangeAgain) {
  using namespace std::chrono_literals;
  QTemporaryDir dir;
  QTemporaryDir cache;
  writeFolder(dir.path());
  {
    // The run before: it read the folder and kept its index.
    std::unique_ptr<VdirEventStore> before = indexedCalendarStore(dir.path(), cache.path());
    QFuture<qsizetype> read = WorkerPool::run(
        [&before] { return before->events(at("2025-03-17T00:00:00Z"), at("2025-03-24T00:00:00Z")).size(); });
    read.waitForFinished();
    ASSERT_EQ(read.result(), 2 * kEventsPerCalendar);
    before->waitForRescans();
  }
  std::unique_ptr<VdirEventStore> calendars = indexedCalendarStore(dir.path(), cache.path());
  QuestStoreFixture f;
  QuestStore& store = f.make(*calendars);
  QSignalSpy announced(calendars.get(), &EventStore::changed);
  EXPECT_TRUE(calendars->calendars(CalendarEntityType::event).isEmpty());
  calendars->waitForRescans();
  f.loadWeek();
  QCoreApplication::processEvents();
  ASSERT_EQ(announced.size(), 1);
  f.scheduler.advance(1s);
  f.idle();
  // One read of the window: the notifications of the week planned once.
  EXPECT_EQ(f.notifier.calls.size(), 1);
  EXPECT_EQ(store.quests().size(), 2 * kEventsPerCalendar);

  writeFile(QDir(dir.path()).filePath(QStringLiteral("travail/ajout.ics")),
            calendarFile({"BEGIN:VEVENT", "UID:ajout@kelvara.test", "DTSTAMP:20250301T000000Z",
                          "SUMMARY:Ajoutée dehors", "DTSTART;TZID=Europe/Paris:20250318T150000",
                          "DTEND;TZID=Europe/Paris:20250318T153000", "END:VEVENT"}));
  calendars->reset();
  calendars->calendars(CalendarEntityType::event);
  calendars->waitForRescans();
  QCoreApplication::processEvents();
  ASSERT_EQ(announced.size(), 2);
  f.scheduler.advance(1s);
  f.idle();
  EXPECT_EQ(f.notifier.calls.size(), 2);
  EXPECT_EQ(store.quests().size(), 2 * kEventsPerCalendar + 1);
}

// The app's calendar store watches its folders and, once all it saw is taken
// in, keeps what it read instead of looking at every file at each load. A
// file rewritten in place from outside (a sync) still reaches the next load
// of the week, whether or not the watch's news was handled first.
TEST(QuestStoreStart, AWatchedCalendarStoreStillBringsAnOutsideEditToTheNextLoad) {
  QTemporaryDir dir;
  writeFolder(dir.path());
  VdirEventStore::Options options;
  options.root = dir.path();
  options.zone = QTimeZone("Europe/Paris");
  options.interfaceThread = QCoreApplication::instance()->thread();
  VdirEventStore calendars(options);
  QuestStoreFixture f;
  QuestStore& store = f.make(calendars);
  const auto titled = [&store](const QString& title) {
    for (const Quest& q : store.quests())
      if (q.rawTitle.contains(title)) return true;
    return false;
  };
  const auto edit = [&](const QByteArray& summary) {
    writeFile(QDir(dir.path()).filePath(QStringLiteral("travail/0.ics")),
              calendarFile({"BEGIN:VEVENT", "UID:travail-0@kelvara.test", "DTSTAMP:20250301T000000Z",
                            "SUMMARY:" + summary, "DTSTART;TZID=Europe/Paris:20250317T100000",
                            "DTEND;TZID=Europe/Paris:20250317T103000", "END:VEVENT"}));
  };
  // Two loads, the watch's news handled between: the store trusts its reads.
  f.loadWeek();
  calendars.waitForRescans();
  QCoreApplication::processEvents();
  f.loadWeek();
  f.idle();
  calendars.waitForRescans();
  QCoreApplication::processEvents();
  ASSERT_EQ(store.quests().size(), 2 * kEventsPerCalendar);

  // The news not handled yet when the load starts.
  edit("Revue avancée");
  f.loadWeek();
  EXPECT_TRUE(titled(QStringLiteral("Revue avancée")));

  // The news handled (its own look done) before the load.
  calendars.waitForRescans();
  QCoreApplication::processEvents();
  f.idle();
  edit("Revue reportée");
  for (int i = 0; i < 100 && !titled(QStringLiteral("Revue reportée")); ++i) {
    QCoreApplication::processEvents();
    calendars.waitForRescans();
    f.loadWeek();
  }
  EXPECT_TRUE(titled(QStringLiteral("Revue reportée")));
  f.idle();
  calendars.waitForRescans();
}

}  // namespace
