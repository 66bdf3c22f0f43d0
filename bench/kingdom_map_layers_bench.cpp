// The kingdom map's painted layers offscreen at 1920 × 1080.
//
// - BM_KingdomMapFrame: one frame of the tick with the map picture, the
//   buildings at level 12, rain and the Scourge's ash falling (rage 2,
//   its vignette and glow too): the still layers come from their kept
//   pictures, the rain's 132 streaks and the 110 flakes are drawn anew.
//   Target: 6 ms a frame.
// - BM_KingdomMapFrameAfterResize: the view one point wider, then one frame:
//   every still layer is drawn anew, as while the window's edge is dragged.
// - BM_KingdomMapHotspotsAndBadges: the six hotspots from their counts and
//   the rectangles of their badges. Target: 0.2 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "kingdom/map/kingdom_map_layers_view.h"
#include "rules/kingdom/world_boss.h"

namespace {

QList<KingdomMapBuildingHotspot::Spot> spots() {
  return {{KingdomRealmID::family, 5, 2},   {KingdomRealmID::personal, 3, 3},
          {KingdomRealmID::factions, 1, 0}, {KingdomRealmID::reminders, 0, 0},
          {KingdomRealmID::tickets, 12, 4}, {KingdomRealmID::deadlines, 2, 0}};
}

struct Map {
  AnimationTick tick;
  KingdomMapLayersView view{tick, [] { return 0.0; }};
  QImage frame{1920, 1080, QImage::Format_ARGB32_Premultiplied};

  Map() {
    view.resize(1920, 1080);
    view.setProgressiveBuildings(true);
    view.setLevel(12);
    view.setWeather(WeatherService::Now{QStringLiteral("cloud.rain.fill"), 9, 61});
    view.setScourge(2, WorldBoss::scourgeEffects(2));
    view.setSpots(spots(), KingdomRealmID::family);
    view.setAnimated(true);
  }
  void paint(double t) {
    QPainter painter(&frame);
    view.paintLayers(painter, t);
  }
};

void BM_KingdomMapFrame(benchmark::State& state) {
  offscreenApp();
  Map map;
  double t = 600000000.0;
  map.paint(t);
  for (auto _ : state) {
    t += 1.0 / 60;
    map.paint(t);
    benchmark::DoNotOptimize(map.frame.constBits());
  }
}
BENCHMARK(BM_KingdomMapFrame)->Unit(benchmark::kMillisecond);

void BM_KingdomMapFrameAfterResize(benchmark::State& state) {
  offscreenApp();
  Map map;
  double t = 600000000.0;
  int width = 1920;
  for (auto _ : state) {
    width = width == 1920 ? 1921 : 1920;
    map.view.resize(width, 1080);
    t += 1.0 / 60;
    map.paint(t);
    benchmark::DoNotOptimize(map.frame.constBits());
  }
}
BENCHMARK(BM_KingdomMapFrameAfterResize)->Unit(benchmark::kMillisecond);

void BM_KingdomMapHotspotsAndBadges(benchmark::State& state) {
  offscreenApp();
  const QList<KingdomMapBuildingHotspot::Spot> counts = spots();
  for (auto _ : state) {
    const QList<KingdomMapBuildingHotspot> hotspots = KingdomMapBuildingHotspot::hotspots(counts);
    for (const auto& hotspot : hotspots)
      benchmark::DoNotOptimize(KingdomMapBuildingBadges::rects(hotspot, {1920, 1080}));
  }
}
BENCHMARK(BM_KingdomMapHotspotsAndBadges)->Unit(benchmark::kMicrosecond);

}  // namespace
