// `kelvara-dev calendar-list` over the folder of 10,000 events, each run a
// fresh process as every listing and every start of the app is: one week and
// one year, with the index kept from an earlier run (warm) and with none
// (first sight). Wall time from the spawn to the end of the process; the
// counter `peak_MB` is the largest resident size a run reached.
//
// BM_CalendarListProcess/days:7/warm:1 is a warm week.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "bench/generated_calendar.h"

extern char** environ;

namespace {

struct ChildRun {
  double seconds = 0;
  double peakMegabytes = 0;
  bool succeeded = false;
};

// Runs the program with its output thrown away and XDG_CACHE_HOME set to
// `cacheHome` (where the index is kept).
ChildRun runChild(const QStringList& arguments, const QString& cacheHome) {
  std::vector<QByteArray> argumentBytes;
  argumentBytes.push_back(QByteArrayLiteral(KELVARA_DEV_PATH));
  for (const QString& a : arguments) argumentBytes.push_back(a.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& a : argumentBytes) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<QByteArray> environmentBytes;
  for (char** e = environ; *e; ++e) {
    if (qstrncmp(*e, "XDG_CACHE_HOME=", 15) != 0) environmentBytes.emplace_back(*e);
  }
  environmentBytes.push_back("XDG_CACHE_HOME=" + cacheHome.toUtf8());
  std::vector<char*> envp;
  for (QByteArray& e : environmentBytes) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  QElapsedTimer clock;
  clock.start();
  pid_t pid = 0;
  ChildRun run;
  if (posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid) {
      run.seconds = double(clock.nsecsElapsed()) / 1e9;
      run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
      run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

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
  if (warm) runChild(arguments, cacheHome.path());
  double peak = 0;
  for (auto _ : state) {
    if (!warm) QDir(cacheHome.filePath(QStringLiteral("Kelvara"))).removeRecursively();
    const ChildRun run = runChild(arguments, cacheHome.path());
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
