#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "services/testing/vigil_test_bed.h"
#include "social/worldboss/world_boss_arena_view.h"

namespace {

void paintFrames(benchmark::State& state, WorldBossArenaView& view) {
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&frame);
    view.paintArena(p);
    p.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
}

// One frame of the world boss's arena at 1920 × 1080 over a seeded board:
// the map, the shade, the boss's frame, its pill and health bar, the three
// markers, the damage's hover label and the vigil's lone fire. Target: 6 ms
// a frame.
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
  paintFrames(state, view);
  state.counters["boss"] = model->layers().boss ? 1 : 0;
}
BENCHMARK(BM_WorldBossArenaFrame)->Unit(benchmark::kMillisecond);

// The same frame with the vigil's campfire: the fire, four candles, two cry
// bubbles, the user's figure and the bot sentinel. Target: 6 ms a frame.
void BM_WorldBossArenaVigilFrame(benchmark::State& state) {
  offscreenApp();
  VigilTestBed bed;
  CharacterSnapshot record = InMemoryCharacterSource::newcomer();
  record.name = QStringLiteral("Anne");
  bed.character.setPayload(record);
  const VigilRoom room = fromJson<VigilRoom>(Json::parse(R"({"phase": "burning", "fireLevel": 4, "roster": [
      {"tovikName": "Lune", "avatar": "tovik_heroicPapa_gardien", "candle": "lit", "pledged": 2, "done": 1},
      {"tovikName": "Brise", "vocation": "funambule", "candle": "flickering", "pledged": 3, "done": 3},
      {"tovikName": "Toi", "avatar": "tovik_heroicPapa_erudit", "candle": "lit", "pledged": 1},
      {"tovikName": "Orme", "vocation": "bourrin", "candle": "out"}],
    "cries": [{"tovikName": "Lune", "key": "courage", "at": 1}, {"tovikName": "Brise", "key": "tenez-bon", "at": 2}]})"));
  AnimationTick tick;
  auto* model = new WorldBossArenaModel(
      *bed.worldBoss, *bed.vigil,
      {fromJson<WorldBossBoard>(Json::parse(worldBossBoard())), room, {}, {}, QStringLiteral("fr")});
  WorldBossArenaView view(model, tick, bed.scheduler);
  view.resize(1920, 1080);
  model->setVigilBotJoined(true);
  paintFrames(state, view);
  const WorldBossArenaModel::VigilMarker marker = model->vigilMarker(view.size(), bed.clock.now());
  state.counters["candles"] = double(marker.candles.size());
  state.counters["bubbles"] = double(std::count_if(marker.candles.begin(), marker.candles.end(),
                                                   [](const auto& candle) { return candle.toast.has_value(); }));
  state.counters["figure"] = marker.figure ? 1 : 0;
  state.counters["bot"] = marker.bot ? 1 : 0;
}
BENCHMARK(BM_WorldBossArenaVigilFrame)->Unit(benchmark::kMillisecond);

}  // namespace
