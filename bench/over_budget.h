#pragma once
// A repetition over its budget says so in its label, the figures in it, and
// counts 1 in `over_budget` (its mean over the repetitions is the share over
// budget), its counters kept. It is not skipped as an error: the benchmark
// library Debian 12 ships (1.7.1) crashes while computing the statistics of
// repetitions whose first one was skipped and a later one not, which lost the
// figures of the whole run.

#include <benchmark/benchmark.h>

#include <QByteArray>

inline void reportBudget(benchmark::State& state, bool over, const QByteArray& why) {
  state.counters["over_budget"] = over ? 1 : 0;
  if (over) state.SetLabel(("over budget: " + why).toStdString());
}
