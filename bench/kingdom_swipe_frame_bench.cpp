// The kingdom's live swipe preview at 1440 × 900.
//
// - BM_KingdomSwipeFrame: one frame halfway through a swipe over the base
//   colour: both grabbed layers scaled, mixed with their softened copies
//   and faded, and the accent's sheen in screen blend. Target: 8 ms a frame.
// - BM_KingdomSwipeLayers: what a new destination costs once: the two
//   layers softened.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "bench/offscreen_app.h"
#include "kingdom/map/kingdom_map_layers_view.h"
#include "kingdom/shell/kingdom_swipe_frame.h"

namespace {

constexpr QSize kPage{1440, 900};

// A painted map as the layer on screen, and a flat page as the destination.
KingdomSwipeLayers layers() {
  static AnimationTick tick;
  KingdomMapLayersView view(tick, [] { return 0.0; });
  view.resize(kPage);
  view.setLevel(12);
  view.setSpots({{KingdomRealmID::family, 5, 2}, {KingdomRealmID::tickets, 12, 4}}, KingdomRealmID::family);
  QImage current(kPage, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&current);
    view.paintLayers(painter, 0);
  }
  QImage destination(kPage, QImage::Format_ARGB32_Premultiplied);
  destination.fill(QColor(0x10, 0x0A, 0x20));
  return KingdomSwipeLayers::from(current, destination);
}

void BM_KingdomSwipeFrame(benchmark::State& state) {
  offscreenApp();
  const KingdomSwipeLayers kept = layers();
  QImage frame(kPage, QImage::Format_ARGB32_Premultiplied);
  double progress = 0.45;
  for (auto _ : state) {
    progress = progress > 0.55 ? 0.45 : progress + 0.01;
    QPainter painter(&frame);
    KingdomSwipeFrame::paint(painter, QRectF(QPointF(), kPage), kept, progress, 1, QColor(0xF0, 0xA0, 0x5F),
                             QColor(0x10, 0x0A, 0x20));
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_KingdomSwipeFrame)->Unit(benchmark::kMillisecond);

void BM_KingdomSwipeLayers(benchmark::State& state) {
  offscreenApp();
  QImage page(kPage, QImage::Format_ARGB32_Premultiplied);
  page.fill(QColor(0x40, 0x60, 0x90));
  for (auto _ : state) {
    KingdomSwipeLayers fresh = KingdomSwipeLayers::from(page, page);
    benchmark::DoNotOptimize(fresh.currentSoft.constBits());
  }
}
BENCHMARK(BM_KingdomSwipeLayers)->Unit(benchmark::kMillisecond);

}  // namespace
