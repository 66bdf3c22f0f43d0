// The quest store over the folder of 10,000 events (bench/generate_calendar.py):
// loading the week of 2025-03-17 from a calendar store that has already read
// the folder, and forging it, first with an empty quest cache and then again
// with every quest already forged. The calendar store watches its folders,
// as the app's does; one benchmark reads through a store that cannot (a
// network share, no watch left), which looks at every file at each read.
//
// KELVARA_BENCH_CALENDAR=DIR uses an existing folder instead of generating one.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

#include "data/quest_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/preferences/memory_preferences.h"

namespace {

QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "kelvara_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* instance =
      QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  return instance ? *instance : *QCoreApplication::instance();
}

// The generated folder and calendar stores that have read it once.
struct WarmCalendar {
  QTemporaryDir scratch;
  QString root;
  std::unique_ptr<VdirEventStore> store;
  std::unique_ptr<VdirEventStore> unwatched;

  WarmCalendar() {
    root = qEnvironmentVariable("KELVARA_BENCH_CALENDAR");
    if (root.isEmpty()) {
      root = scratch.filePath(QStringLiteral("calendars"));
      QProcess::execute(QStringLiteral("python3"),
                        {(KELVARA_BENCH_DIR + QStringLiteral("/generate_calendar.py")), root});
    }
    VdirEventStore::Options options;
    options.root = root;
    options.cacheDirectory = scratch.filePath(QStringLiteral("cache"));
    options.zone = QTimeZone("Europe/Paris");
    store = std::make_unique<VdirEventStore>(options);
    options.watch = false;
    options.cacheDirectory = scratch.filePath(QStringLiteral("cache-unwatched"));
    unwatched = std::make_unique<VdirEventStore>(options);
  }
};

WarmCalendar& calendar() {
  static WarmCalendar* warm = [] {
    auto* made = new WarmCalendar;
    // Never destroyed (its store's workers outlive the benchmarks), but its
    // folder goes with the process.
    std::atexit([] { QDir(calendar().scratch.path()).removeRecursively(); });
    return made;
  }();
  return *warm;
}

struct Neighbours {
  ManualClock clock{QDateTime::fromString(QStringLiteral("2025-03-17T10:00:00+01:00"), Qt::ISODate),
                    QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  NoIntegrationSources integrations;
  SilentQuestNotifier notifier;

  bool watched = true;

  std::unique_ptr<QuestStore> make() {
    VdirEventStore& files = watched ? *calendar().store : *calendar().unwatched;
    return std::make_unique<QuestStore>(
        QuestStore::Services{files, preferences, cloud, clock, scheduler, integrations, notifier});
  }
  DateInterval week() const { return QuestStore::weekInterval(clock.now(), clock.timeZone()); }
};

void warmUp(Neighbours& n) {
  app();
  auto store = n.make();
  QCoro::waitFor(store->load(n.week(), QStringLiteral("Semaine")));
  // Once the folders are watched, one more look at every file: what a
  // running app has long done before the week asked for.
  QCoreApplication::processEvents();
  QCoro::waitFor(store->load(n.week(), QStringLiteral("Semaine")));
  QCoreApplication::processEvents();
}

void loadAndForgeWeek(benchmark::State& state, bool watched) {
  Neighbours n;
  n.watched = watched;
  warmUp(n);
  qsizetype quests = 0;
  for (auto _ : state) {
    auto store = n.make();  // an empty quest cache: every event is forged
    QCoro::waitFor(store->load(n.week(), QStringLiteral("Semaine")));
    quests = store->quests().size() + store->allDayQuests().size();
  }
  state.counters["quests"] = double(quests);
}

void BM_LoadAndForgeWeekWarm(benchmark::State& state) { loadAndForgeWeek(state, true); }
BENCHMARK(BM_LoadAndForgeWeekWarm)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LoadAndForgeWeekWarmUnwatched(benchmark::State& state) { loadAndForgeWeek(state, false); }
BENCHMARK(BM_LoadAndForgeWeekWarmUnwatched)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ReloadWeekAlreadyForged(benchmark::State& state) {
  Neighbours n;
  warmUp(n);
  auto store = n.make();
  QCoro::waitFor(store->load(n.week(), QStringLiteral("Semaine")));
  for (auto _ : state) QCoro::waitFor(store->load(n.week(), QStringLiteral("Semaine")));
}
BENCHMARK(BM_ReloadWeekAlreadyForged)->Unit(benchmark::kMillisecond)->Iterations(20);

// The agenda list's page: 45 days read from the files, as the list asks
// when it reaches an end and again at every reload (the quests of the page
// before are not forged again).
void BM_AgendaPage45DaysWarm(benchmark::State& state) {
  Neighbours n;
  warmUp(n);
  auto store = n.make();
  qsizetype rows = 0;
  for (auto _ : state) rows = QCoro::waitFor(store->agenda(n.clock.now(), 45)).size();
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_AgendaPage45DaysWarm)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same page asked for by a quest store that has forged none of its
// quests yet (no window loaded, no page before).
void BM_AgendaPage45DaysFirstForged(benchmark::State& state) {
  Neighbours n;
  warmUp(n);
  qsizetype rows = 0;
  for (auto _ : state) {
    auto store = n.make();
    rows = QCoro::waitFor(store->agenda(n.clock.now(), 45)).size();
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_AgendaPage45DaysFirstForged)->Unit(benchmark::kMillisecond)->Iterations(10);

// The mini month's busy days.
void BM_PeekBusyDaysMonthWarm(benchmark::State& state) {
  Neighbours n;
  warmUp(n);
  auto store = n.make();
  qsizetype days = 0;
  for (auto _ : state) days = QCoro::waitFor(store->peekBusyDays(n.clock.now())).size();
  state.counters["days"] = double(days);
}
BENCHMARK(BM_PeekBusyDaysMonthWarm)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
