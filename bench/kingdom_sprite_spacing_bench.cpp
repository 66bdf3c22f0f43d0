#include <benchmark/benchmark.h>

#include "kingdom/map/kingdom_map_route_table.h"
#include "kingdom/map/kingdom_sprite_spacing.h"

namespace {

// 100 idle actors of the live map, standing on their realms' anchors with
// the five home offsets, many on the same point: the spacing runs all its
// passes. Target: 2 ms an iteration.
void BM_KingdomSpriteSpacingHundredIdleActors(benchmark::State& state) {
  const QPointF offsets[] = {{0, 0}, {28, 18}, {-28, 18}, {18, -22}, {-18, -22}};
  const QList<KingdomRealmID> realms = allCases<KingdomRealmID>();
  QList<KingdomSpritePlacement> actors;
  for (int i = 0; i < 100; ++i) {
    const QPointF home = kingdomRealmAnchor(realms.at(i % realms.size())) + offsets[(i / realms.size()) % 5];
    actors.append({QStringLiteral("linear:member-%1").arg(i, 3, 10, QLatin1Char('0')), home});
  }
  const QRectF liveMap(134, 113, 1404, 734);
  int passes = 0;
  for (auto _ : state) {
    const KingdomSpriteSpacing::Spread spread = KingdomSpriteSpacing::spread(actors, 46, liveMap);
    passes = spread.passes;
    benchmark::DoNotOptimize(spread);
  }
  state.counters["passes"] = passes;
}
BENCHMARK(BM_KingdomSpriteSpacingHundredIdleActors)->Unit(benchmark::kMicrosecond);

}  // namespace
