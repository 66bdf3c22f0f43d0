#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "services/testing/vigil_test_bed.h"
#include "social/worldboss/world_boss_arena_view.h"

namespace {

// One frame of the world boss's arena at 1920 × 1080 over a seeded board:
// the map, the shade, the boss's frame, its pill and health bar, the three
// markers and the damage's hover label. Target: 6 ms a frame.
void BM_WorldBossArenaFrame(benchmark::State& state) {
  offscreenApp();
  VigilTestBed bed;
  AnimationTick tick;
  auto* model = new WorldBossArenaModel(
      *bed.worldBoss, *bed.vigil,
      {fromJson<WorldBossBoard>(Json::parse(worldBossBoard())), VigilRoom{}, {}, {}, QStringLiteral("fr")});
  WorldBossArenaView view(model, tick, bed.scheduler);
  view.resize(1920, 1080);
  model->setHovered(WorldBossArenaModel::Marker::contribution, true);
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&frame);
    view.paintArena(p);
    p.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["boss"] = model->layers().boss ? 1 : 0;
}
BENCHMARK(BM_WorldBossArenaFrame)->Unit(benchmark::kMillisecond);

}  // namespace
