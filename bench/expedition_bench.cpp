// The expedition screens' per-frame work.
//
// - BM_ExpeditionVigilPose: one pose of the vigil around the focus panel,
//   recomputed at every animation frame; the budget is 1 µs.
// - BM_ExpeditionFocusFrame: one whole frame of the running-expedition
//   screen at 1920 × 1080 (battleground, walking character, shade, panel),
//   painted offscreen; the budget is 6 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "social/expeditions/expedition_focus_view.h"
#include "social/expeditions/expedition_vigil.h"

namespace {

void BM_ExpeditionVigilPose(benchmark::State& state) {
  double elapsed = 0;
  for (auto _ : state) {
    const VigilPose pose = ExpeditionVigil::pose(elapsed, 3000, QSizeF(1920, 1080), 84);
    benchmark::DoNotOptimize(pose);
    elapsed += 0.37;
    if (elapsed > 3000) elapsed = 0;
  }
}
BENCHMARK(BM_ExpeditionVigilPose)->Unit(benchmark::kNanosecond);

void BM_ExpeditionFocusFrame(benchmark::State& state) {
  offscreenApp();
  const QDateTime start(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());
  ManualClock clock(start.addSecs(600), QTimeZone::utc());
  ManualScheduler scheduler(clock);
  AnimationTick tick([] { return qint64(0); });
  ExpeditionState expedition{QStringLiteral("RUN"),
                             {ExpeditionTarget::Kind::linearTicket,
                              QStringLiteral("i1"),
                              QStringLiteral("ENG-42 · Réparer la synchronisation des calendriers"),
                              {100, 35}},
                             Instant::fromDateTime(start),
                             50,
                             ExpeditionPhase::focused,
                             std::nullopt,
                             std::nullopt};
  ExpeditionFocusView view({expedition, QStringLiteral("tovik_comic_gardien"), {}, {}, false}, tick, clock,
                           scheduler);
  view.resize(1920, 1080);
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  view.render(&frame);  // the backdrop is scaled once, at the first frame
  for (auto _ : state) {
    clock.advance(std::chrono::milliseconds(16));
    QPainter painter(&frame);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_ExpeditionFocusFrame)->Unit(benchmark::kMillisecond);

}  // namespace
