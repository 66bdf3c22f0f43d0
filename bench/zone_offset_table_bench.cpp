// A zone's offset at instants spread over a year: asked of the QTimeZone
// each time, or looked up in a ZoneOffsetTable of the zone's transitions;
// and what making such a table (two years of transitions) costs.
#include <benchmark/benchmark.h>

#include "rules/core/zone_offset_table.h"

namespace {

const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

const qint64 kYearStartMs = QDateTime(QDate(2025, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
constexpr qint64 kStepMs = 3'600'000 + 17'000;  // about an hour, never on a transition's second

void BM_ZoneOffsetAskedOfTheZone(benchmark::State& state) {
  qint64 at = kYearStartMs;
  for (auto _ : state) {
    benchmark::DoNotOptimize(paris().offsetFromUtc(QDateTime::fromMSecsSinceEpoch(at, QTimeZone::utc())));
    at = at + kStepMs > kYearStartMs + 365LL * 86'400'000 ? kYearStartMs : at + kStepMs;
  }
}
BENCHMARK(BM_ZoneOffsetAskedOfTheZone);

void BM_ZoneOffsetFromATable(benchmark::State& state) {
  const ZoneOffsetTable table(paris(), kYearStartMs - 400LL * 86'400'000, kYearStartMs + 400LL * 86'400'000);
  qint64 at = kYearStartMs;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.offsetAt(at));
    at = at + kStepMs > kYearStartMs + 365LL * 86'400'000 ? kYearStartMs : at + kStepMs;
  }
}
BENCHMARK(BM_ZoneOffsetFromATable);

void BM_ZoneOffsetTableMade(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        ZoneOffsetTable(paris(), kYearStartMs - 400LL * 86'400'000, kYearStartMs + 400LL * 86'400'000));
  }
}
BENCHMARK(BM_ZoneOffsetTableMade)->Unit(benchmark::kMicrosecond);

}  // namespace
