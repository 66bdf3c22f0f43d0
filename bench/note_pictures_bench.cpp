// The pictures of a quest card's notes, in a process of its own (see
// note_pictures_probe.cpp): 60 pictures of about 140 KB that would decode to
// 130 MB each. Budget: the process stays under 300 MB resident (`peak_MB`,
// the largest resident size it reached; a run over it says so in its label
// and `over_budget`). Counters: the resident size with the pictures shown
// (`shown_MB`) and once the card is closed (`closed_MB`), and how many
// pictures were shown and how many left as links.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "bench/child_run.h"
#include "bench/over_budget.h"

namespace {

constexpr double kBudgetMegabytes = 300;

void BM_NotePicturesResident(benchmark::State& state) {
  QTemporaryDir scratch;
  const QString report = scratch.filePath(QStringLiteral("report"));
  double peak = 0;
  QList<QByteArray> fields;
  for (auto _ : state) {
    const ChildRun run = runChild(KELVARA_NOTE_PICTURES_PROBE.toLocal8Bit(), {report}, scratch.path());
    QFile in(report);
    if (!run.succeeded || !in.open(QIODevice::ReadOnly)) {
      state.SkipWithError("the probe did not show its pictures");
      return;
    }
    fields = in.readAll().trimmed().split(' ');
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMegabytes);
  }
  if (fields.size() != 4) {
    state.SkipWithError("the probe's report is not readable");
    return;
  }
  state.counters["peak_MB"] = peak;
  state.counters["shown_MB"] = fields[0].toDouble() / 1024.0;
  state.counters["closed_MB"] = fields[1].toDouble() / 1024.0;
  state.counters["pictures"] = fields[2].toDouble();
  state.counters["links"] = fields[3].toDouble();
  reportBudget(state, peak >= kBudgetMegabytes, "over 300 MB resident");
}
BENCHMARK(BM_NotePicturesResident)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
