// The ménagerie's two costs on the main thread:
// - BM_RenderLongestCue: the peon's longest cue ("createdBusy", 0.53 s,
//   23,373 samples) rendered afresh, with the app's noise generator, as each
//   cue is before it is queued; the budget is 1 ms.
// - BM_FlybyFrame: one frame of the griffon flyby over a 1920 × 1080 screen,
//   mid-flight with a rider and a two-line banner, into an image cleared
//   whole first (the window itself repaints only what the rig touched); the
//   budget is 4 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include "app/griffon_flyby_view.h"
#include "bench/offscreen_app.h"
#include "data/tovik_store.h"
#include "rules/menagerie/peon_voice_synth.h"

namespace {

void BM_RenderLongestCue(benchmark::State& state) {
  QRandomGenerator noise(42);
  const PeonVoiceSynth::NoiseDraw draw = [&noise] { return noise.generateDouble() * 2 - 1; };
  for (auto _ : state) {
    const QList<float> samples = PeonVoiceSynth::render(PeonCue::createdBusy, draw);
    benchmark::DoNotOptimize(samples.constData());
  }
}
BENCHMARK(BM_RenderLongestCue)->Unit(benchmark::kMicrosecond);

void BM_FlybyFrame(benchmark::State& state) {
  offscreenApp();
  const RPGMode mode = RPGMode::heroicPapa;
  const GriffonFlybyView flyby(QStringLiteral("⚔️ Réunion budget avec toute l'équipe — dans 10 min"),
                               TovikStore::newCharacter(), mode, GriffonFlybyView::mountFrames(mode));
  const QSizeF screen(1920, 1080);
  QImage frame(screen.toSize(), QImage::Format_ARGB32_Premultiplied);
  double t = 1'700'000'000;
  for (auto _ : state) {
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    flyby.paint(painter, screen, 4.5, t);
    painter.end();
    t += 1.0 / 30;
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_FlybyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
