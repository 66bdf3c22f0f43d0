#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "services/testing/guild_test_bed.h"
#include "social/guild/guild_hall_view.h"

namespace {

// One frame of the guild hall at 1920 × 1080, its board fetched from the
// loopback stand-in: the map, the shade, the boss's idle frame, both badges
// and the week card under the pointer. Target: 6 ms a frame.
void BM_GuildHallFrame(benchmark::State& state) {
  offscreenApp();
  GuildTestBed bed(true);
  bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
  AnimationTick tick;
  auto* model = new GuildHallModel(*bed.guild, bed.clock, [] { return RPGMode::comic; });
  GuildHallView view(model, tick);
  view.resize(1920, 1080);
  QEventLoop fetched;
  QObject::connect(model, &GuildHallModel::fetchEnded, &fetched, &QEventLoop::quit);
  model->setShown(true);
  fetched.exec();
  model->setXpHovered(true);
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&frame);
    view.paintHall(p);
    p.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["badges"] = model->showsBadges() ? 1 : 0;
}
BENCHMARK(BM_GuildHallFrame)->Unit(benchmark::kMillisecond);

}  // namespace
