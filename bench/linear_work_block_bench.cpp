#include <benchmark/benchmark.h>

#include <QTimeZone>

#include "rules/linear/linear_work_block.h"

namespace {

// The work-block finder over a busy fortnight: 500 timed quests, fifty a
// day from 08:00 every ten minutes, so that the ten days hold no room and
// every candidate is tested. Target: at most 2 ms.
void BM_LinearWorkBlockStartOver500Quests(benchmark::State& state) {
  const QTimeZone paris("Europe/Paris");
  const QDateTime from(QDate(2026, 3, 10), QTime(7, 40), paris);
  QList<LinearWorkBlock::Busy> quests;
  for (int day = 0; day < 10; ++day)
    for (int i = 0; i < 50; ++i) quests.append({from.addDays(day).addSecs(20 * 60 + i * 11 * 60), 12});
  for (auto _ : state) benchmark::DoNotOptimize(LinearWorkBlock::proposedStart(quests, from, 60, paris));
}
BENCHMARK(BM_LinearWorkBlockStartOver500Quests)->Unit(benchmark::kMicrosecond);

}  // namespace
