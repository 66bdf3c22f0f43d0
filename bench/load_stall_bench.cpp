// The interface thread while the quest store loads, in a process of its own
// (see load_stall_probe.cpp): the start, a reload and a jump to a new
// window, over a folder of 50,000 events in four calendars and over one of
// 10,000 events in 1,000 calendars (bench/generate_calendar.py), with the
// calendar index written by an earlier run. Budget: no stall of the
// interface thread over 50 ms.
//
// Counters: `stall_ms`, the longest time between two ticks of a 5 ms timer
// over the three loads (a run over budget says so in its label, with the
// figures, and counts in `over_budget`), and `busy_ms`, the most CPU time
// the thread itself spent between two ticks (what the stall is made of,
// whatever else the machine runs); `quests` and `notices`, what the start
// left published and pending.
//
// BM_KingdomHomeStall: the whole app started on the kingdom home over a
// folder of 10,000 events and one of 50,000 in four calendars, and one of
// 10,000 in 1,000 calendars, from the start to the home settled, then
// through a reload of the window. Budget: no stall over 50 ms; the realm
// counts shown within 400 ms of the spawn at 10,000 events. Counters:
// `stall_ms`, `busy_ms` (the start and the reload), `realm_counts_ms`
// (from the spawn to the first paint of the sidebar with the counts it
// shows settled), `launch_ms` (the application's launch call), `quests`
// (the snapshot's) and `peak_MB`. Its app keeps what it may make again
// beside the calendar index, the window it forged among it: a run starts
// from the window the run before kept.
//
// BM_WeekTurns: the whole app on the kingdom home's living week (home:1) or
// on the calendar home's week page (home:0) over the folder of 50,000
// events, 20 weeks turned forward and back (see week_turn_probe.cpp; past
// about seventeen the window around today is left: another is read while
// the week shown still has five weeks of the loaded one on either side).
// Targets on the kingdom: the interface thread held 40 ms or less per turn
// (`held_p90_ms`, the 90th percentile of each turn's longest stall;
// `held_max_ms` the longest) and the turned page painted within 100 ms
// (`turn_median_ms`), the longest turn within 1 s (`turn_max_ms`);
// `resident_MB` once the forward turns have settled, `peak_MB`. The label
// carries the digest of every page shown, to compare two builds by.
//
// KELVARA_BENCH_STALL_FOLDERS=DIR keeps the generated folders there between
// runs (they take a while to write).
#include <benchmark/benchmark.h>
#include <time.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "bench/child_run.h"
#include "bench/over_budget.h"

namespace {

constexpr double kBudgetMs = 50;

// The folder of that many events in that many calendars, written once, and
// the folder of its index.
struct Folder {
  QString root;
  QString cache;
};

Folder folderOf(int events, int calendars) {
  static QTemporaryDir scratch;
  const QString kept = qEnvironmentVariable("KELVARA_BENCH_STALL_FOLDERS");
  const QString base = kept.isEmpty() ? scratch.path() : kept;
  const QString folder = base + QStringLiteral("/events-%1-calendars-%2").arg(events).arg(calendars);
  if (!QDir(folder).exists()) {
    QProcess::execute(
        QStringLiteral("python3"),
        {(KELVARA_BENCH_DIR + QStringLiteral("/generate_calendar.py")), folder, QStringLiteral("--events"),
         QString::number(events), QStringLiteral("--calendars"), QString::number(calendars)});
  }
  return {folder, scratch.filePath(QStringLiteral("cache-%1-%2").arg(events).arg(calendars))};
}

// The report's lines: `loads` of "stall_ns busy_ns", whose largest figures
// (in ms) raise `stall` and `busy`, then one more; none when it is not so.
QList<QByteArray> reportLines(QFile& report, qsizetype loads, double& stall, double& busy) {
  const QList<QByteArray> lines = report.readAll().trimmed().split('\n');
  if (lines.size() != loads + 1) return {};
  for (qsizetype n = 0; n < loads; ++n) {
    const QList<QByteArray> fields = lines.at(n).split(' ');
    stall = std::max(stall, fields.value(0).toDouble() / 1e6);
    busy = std::max(busy, fields.value(1).toDouble() / 1e6);
  }
  return lines;
}

void BM_LoadStall(benchmark::State& state) {
  const auto [folder, cache] = folderOf(int(state.range(0)), int(state.range(1)));
  QTemporaryDir scratch;
  const QString report = scratch.filePath(QStringLiteral("report"));
  // The first run writes the index.
  if (!QDir(cache).exists())
    runChild(KELVARA_LOAD_STALL_PROBE.toLocal8Bit(), {folder, cache, report}, scratch.path());
  double stall = 0, busy = 0;
  QList<QByteArray> seen;
  for (auto _ : state) {
    const ChildRun run =
        runChild(KELVARA_LOAD_STALL_PROBE.toLocal8Bit(), {folder, cache, report}, scratch.path());
    QFile in(report);
    if (!run.succeeded || !in.open(QIODevice::ReadOnly)) {
      state.SkipWithError("the probe did not finish its loads");
      return;
    }
    const QList<QByteArray> lines = reportLines(in, 3, stall, busy);
    if (lines.isEmpty()) {
      state.SkipWithError("the probe's report is not readable");
      return;
    }
    seen = lines.at(3).split(' ');
    state.SetIterationTime(run.seconds);
  }
  state.counters["stall_ms"] = stall;
  state.counters["busy_ms"] = busy;
  state.counters["quests"] = seen.value(0).toDouble();
  state.counters["notices"] = seen.value(1).toDouble();
  reportBudget(state, stall > kBudgetMs,
               "the interface thread stalled " + QByteArray::number(stall, 'f', 1) + " ms (busy " +
                   QByteArray::number(busy, 'f', 1) + " ms), over 50 ms");
}
BENCHMARK(BM_LoadStall)
    ->ArgNames({"events", "calendars"})
    ->Args({50'000, 4})
    ->Args({10'000, 1'000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

constexpr double kRealmCountsBudgetMs = 400;

void BM_KingdomHomeStall(benchmark::State& state) {
  const int events = int(state.range(0));
  const Folder paths = folderOf(events, int(state.range(1)));
  const QString& folder = paths.root;
  const QString& cache = paths.cache;
  QTemporaryDir scratch;
  const QString report = scratch.filePath(QStringLiteral("report"));
  const auto spawn = [&] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const qint64 spawnNs = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return runChild(KELVARA_LOAD_STALL_PROBE.toLocal8Bit(),
                    {folder, cache, report, QStringLiteral("kingdom"), QString::number(spawnNs)},
                    scratch.path());
  };
  // The first run writes the index.
  if (!QDir(cache).exists()) spawn();
  double stall = 0, busy = 0, realm = 0, launch = 0, peak = 0;
  QList<QByteArray> seen;
  for (auto _ : state) {
    const ChildRun run = spawn();
    QFile in(report);
    if (!run.succeeded || !in.open(QIODevice::ReadOnly)) {
      state.SkipWithError("the probe did not settle the kingdom home");
      return;
    }
    const QList<QByteArray> lines = reportLines(in, 2, stall, busy);
    if (lines.isEmpty()) {
      state.SkipWithError("the probe's report is not readable");
      return;
    }
    seen = lines.at(2).split(' ');
    realm = std::max(realm, seen.value(0).toDouble() / 1e6);
    launch = std::max(launch, seen.value(1).toDouble() / 1e6);
    peak = std::max(peak, run.peakMegabytes);
    state.SetIterationTime(run.seconds);
  }
  state.counters["stall_ms"] = stall;
  state.counters["busy_ms"] = busy;
  state.counters["realm_counts_ms"] = realm;
  state.counters["launch_ms"] = launch;
  state.counters["quests"] = seen.value(2).toDouble();
  state.counters["peak_MB"] = peak;
  const bool countsLate = events <= 10'000 && (realm <= 0 || realm > kRealmCountsBudgetMs);
  reportBudget(state, stall > kBudgetMs || countsLate,
               "the interface thread stalled " + QByteArray::number(stall, 'f', 1) + " ms (busy " +
                   QByteArray::number(busy, 'f', 1) + " ms, launch " + QByteArray::number(launch, 'f', 1) +
                   " ms), the realm counts shown after " + QByteArray::number(realm, 'f', 1) +
                   " ms; budgets 50 and 400 ms");
}
BENCHMARK(BM_KingdomHomeStall)
    ->ArgNames({"events", "calendars"})
    ->Args({10'000, 4})
    ->Args({50'000, 4})
    ->Args({10'000, 1'000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

constexpr double kTurnHeldBudgetMs = 40;
constexpr double kTurnPaintedBudgetMs = 100;
constexpr double kLongestTurnBudgetMs = 1000;

double percentile(QList<double> values, double share) {
  if (values.isEmpty()) return 0;
  std::sort(values.begin(), values.end());
  return values.at(std::min(values.size() - 1, qsizetype(double(values.size()) * share)));
}

void BM_WeekTurns(benchmark::State& state) {
  const bool kingdom = state.range(0) != 0;
  const Folder paths = folderOf(50'000, 4);
  QTemporaryDir scratch;
  const QString report = scratch.filePath(QStringLiteral("report"));
  const QStringList arguments{paths.root, paths.cache, report,
                              kingdom ? QStringLiteral("kingdom") : QStringLiteral("calendar")};
  // The first run writes the index.
  if (!QDir(paths.cache).exists()) runChild(KELVARA_WEEK_TURN_PROBE.toLocal8Bit(), arguments, scratch.path());
  QList<double> turns, held;
  double resident = 0, peak = 0;
  QByteArray digest;
  for (auto _ : state) {
    const ChildRun run = runChild(KELVARA_WEEK_TURN_PROBE.toLocal8Bit(), arguments, scratch.path());
    QFile in(report);
    if (!run.succeeded || !in.open(QIODevice::ReadOnly)) {
      state.SkipWithError("the probe did not turn its weeks");
      return;
    }
    const QList<QByteArray> lines = in.readAll().trimmed().split('\n');
    for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
      const QList<QByteArray> fields = lines.at(n).split(' ');
      turns.append(fields.value(1).toDouble() / 1e6);
      held.append(fields.value(2).toDouble() / 1e6);
    }
    const QList<QByteArray> last = lines.last().split(' ');
    resident = last.value(0).toDouble() / 1024.0;
    digest = last.value(1);
    peak = std::max(peak, run.peakMegabytes);
    state.SetIterationTime(run.seconds);
  }
  const double heldP90 = percentile(held, 0.9);
  const double turnMedian = percentile(turns, 0.5);
  const double turnMax = percentile(turns, 1);
  state.counters["held_p90_ms"] = heldP90;
  state.counters["held_max_ms"] = percentile(held, 1);
  state.counters["turn_median_ms"] = turnMedian;
  state.counters["turn_max_ms"] = turnMax;
  state.counters["resident_MB"] = resident;
  state.counters["peak_MB"] = peak;
  state.SetLabel("digest " + digest.toStdString());
  if (kingdom)
    reportBudget(
        state,
        heldP90 > kTurnHeldBudgetMs || turnMedian > kTurnPaintedBudgetMs || turnMax > kLongestTurnBudgetMs,
        "a turn held the interface thread " + QByteArray::number(heldP90, 'f', 1) +
            " ms (90th percentile) and painted in " + QByteArray::number(turnMedian, 'f', 1) +
            " ms (median), the longest in " + QByteArray::number(turnMax, 'f', 1) +
            " ms; budgets 40, 100 and 1,000 ms, digest " + digest);
}
BENCHMARK(BM_WeekTurns)
    ->ArgName("home")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
