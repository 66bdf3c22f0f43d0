// Fresh processes over the folder of 10,000 events, as every listing and
// every start of the app is.
//
// - BM_CalendarListProcess: `kelvara-dev calendar-list` for one week or one
//   year, with the index kept from an earlier run (warm:1) or with none
//   (warm:0, first sight). Wall time from the spawn to the end of the
//   process; `peak_MB` is the largest resident size a run reached.
// - BM_FirstPaintedWeek: the app's start-up (calendar store, quest store,
//   week page offscreen at 1440 × 900; see first_week_probe.cpp), timed
//   from the spawn to the first paint of the week with its quests, warm.
//   Counters: the medians of turning to the next or previous week inside
//   the loaded window (`turn_inside_ms`) and of jumping out of it, a load
//   included (`turn_outside_ms`), the longest turn inside it
//   (`turn_inside_max_ms`: one taken while the rest of the window is still
//   read or forged, its week then read on its own beside that read; the
//   turns right after the start are such, and count in the median too), the
//   resident size after 20 weeks forward and back
//   (`resident_MB`) and the largest resident size of the run (`peak_MB`).
//   With app:1 the whole application starts, as main() starts it, on the
//   calendar home, and its week page is timed the same way. Targets: the
//   first painted week 200 ms, a turn out of the window 150 ms.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "bench/child_run.h"
#include "bench/generated_calendar.h"

namespace {

void BM_CalendarListProcess(benchmark::State& state) {
  const int days = int(state.range(0));
  const bool warm = state.range(1) != 0;
  const QString root = generatedCalendar();
  // Monday 17 March 2025, the middle of the generated events.
  const QDate first(2025, 3, 17);
  const QStringList arguments{QStringLiteral("calendar-list"),
                              QStringLiteral("--root"),
                              root,
                              QStringLiteral("--from"),
                              first.toString(Qt::ISODate) + QStringLiteral("T00:00:00+01:00"),
                              QStringLiteral("--to"),
                              first.addDays(days).toString(Qt::ISODate) + QStringLiteral("T00:00:00+01:00"),
                              QStringLiteral("--tz"),
                              QStringLiteral("Europe/Paris")};
  QTemporaryDir cacheHome;
  if (warm) runChild(KELVARA_DEV_PATH.toLocal8Bit(), arguments, cacheHome.path());
  double peak = 0;
  for (auto _ : state) {
    if (!warm) QDir(cacheHome.filePath(QStringLiteral("Kelvara"))).removeRecursively();
    const ChildRun run = runChild(KELVARA_DEV_PATH.toLocal8Bit(), arguments, cacheHome.path());
    if (!run.succeeded) {
      state.SkipWithError("calendar-list failed");
      break;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMegabytes);
  }
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_CalendarListProcess)
    ->ArgNames({"days", "warm"})
    ->ArgsProduct({{7, 365}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

namespace {

void BM_FirstPaintedWeek(benchmark::State& state) {
  const bool wholeApp = state.range(0) != 0;
  QTemporaryDir scratch;
  const QString cache = scratch.filePath(QStringLiteral("cache"));
  const QString report = scratch.filePath(QStringLiteral("report"));
  double longestInside = 0, peak = 0;
  auto probe = [&](double* turnInside, double* turnOutside, double* resident) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const qint64 spawnNs = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    QStringList arguments{generatedCalendar(), cache, QString::number(spawnNs), report};
    if (wholeApp) arguments.append(QStringLiteral("app"));
    const ChildRun run = runChild(KELVARA_FIRST_WEEK_PROBE.toLocal8Bit(), arguments, scratch.path());
    QFile in(report);
    if (!run.succeeded || !in.open(QIODevice::ReadOnly)) return -1.0;
    const QList<QByteArray> fields = in.readAll().trimmed().split(' ');
    if (fields.size() != 5) return -1.0;
    longestInside = fields[4].toDouble() / 1e6;
    peak = run.peakMegabytes;
    if (turnInside) *turnInside = fields[1].toDouble() / 1e6;
    if (turnOutside) *turnOutside = fields[2].toDouble() / 1e6;
    if (resident) *resident = fields[3].toDouble() / 1024.0;
    return fields[0].toDouble() / 1e9;
  };
  // The first run writes the index.
  probe(nullptr, nullptr, nullptr);
  double inside = 0, outside = 0, resident = 0;
  for (auto _ : state) {
    const double seconds = probe(&inside, &outside, &resident);
    if (seconds < 0) {
      state.SkipWithError("the probe did not paint its week");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["turn_inside_ms"] = inside;
  state.counters["turn_outside_ms"] = outside;
  state.counters["resident_MB"] = resident;
  state.counters["turn_inside_max_ms"] = longestInside;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_FirstPaintedWeek)
    ->ArgName("app")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
