// One frame of the vigil's campfire card as the sheet paints it while the
// fire breathes: the fire at its full level, four members (one candle
// flickering), two cry bubbles over the candles and three pledge badges,
// painted offscreen into a 460-point-wide image at one or two pixels a
// point. Each frame is a new instant of the breathing and the flicker. The
// budget is 2 ms a frame.
//
// - BM_VigilCampfireFrame/<pixels a point>/1: a frame of the breathing, the
//   still picture of the card kept from the frame before, as on the
//   animation tick;
// - BM_VigilCampfireFrame/<pixels a point>/0: the card laid out and drawn
//   whole, as after a change of the room.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/ui/theme.h"
#include "bench/offscreen_app.h"
#include "social/scourge/scourge_pen.h"
#include "social/vigil/vigil_campfire_scene.h"

namespace {

VigilSheetModel::Place member(const QString& name, const QString& flame, const char* badge) {
  VigilSheetModel::Place place;
  place.free = false;
  place.name = name;
  place.you = name == QLatin1String("Toi");
  place.spriteName = QStringLiteral("tovik_heroicPapa_gardien");
  place.flame = flame;
  place.flickers = flame == QLatin1String("vigil_candle_flicker");
  place.flameOpacity = place.flickers ? 0.7 : 1.0;
  if (badge) place.badge = QString::fromUtf8(badge);
  return place;
}

void BM_VigilCampfireFrame(benchmark::State& state) {
  offscreenApp();
  Theme::registerFontsIfNeeded();
  const qreal ratio = qreal(state.range(0));
  VigilCampfireScene::Scene scene;
  scene.fire = VigilSheetModel::fire(4);
  scene.animated = true;
  scene.places = {member(QStringLiteral("Toi"), QStringLiteral("vigil_candle_lit"), "⚔️ 1/2"),
                  member(QStringLiteral("Lune"), QStringLiteral("vigil_candle_lit"), "⚔️ 3/3"),
                  member(QStringLiteral("Brise"), QStringLiteral("vigil_candle_flicker"), nullptr),
                  member(QStringLiteral("Orme"), QStringLiteral("vigil_candle_lit"), "⚔️ 0/1")};
  scene.places[1].bubble = VigilSheetModel::Bubble{QStringLiteral("🔥"), QStringLiteral("Tenez bon !")};
  scene.places[3].bubble = VigilSheetModel::Bubble{QStringLiteral("⚔️"), QStringLiteral("Courage !")};
  const qreal width = 460 - 2 * 16;
  VigilCampfireScene card;
  const qreal height = card.card(ScourgePen(nullptr, nullptr), 0, 0, width, scene);
  QImage image(QSize(int(width * ratio), int(std::ceil(height * ratio))), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  qint64 now = 0;
  for (auto _ : state) {
    scene.nowMs = now;
    now += 125;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (state.range(1) == 0) card = VigilCampfireScene();  // everything laid out again
    card.card(ScourgePen(&painter, nullptr), 0, 0, width, scene);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_VigilCampfireFrame)->ArgsProduct({{1, 2}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace
