// Rendering the character card into the image that is saved or copied:
// 1080 × 1920 pixels (the 360 × 640-point card at 3 pixels a point) of a
// full card: three worn items, an exploit with three tags and a title on two
// lines, a two-line motto. The sheet renders synchronously on the main
// thread when it shows and at each new choice; the budget is 100 ms.
//
// - BM_RenderShareCard/<appearance>: one image, light (0) or dark (1).
#include <benchmark/benchmark.h>

#include <QImage>

#include "bench/offscreen_app.h"
#include "social/sharecard/share_card_view.h"
#include "social/sharecard/testing/share_card_samples.h"

namespace {

void BM_RenderShareCard(benchmark::State& state) {
  offscreenApp();
  using namespace ShareCardSamples;
  const ShareExploit exploit = ShareExploit::from(quest("q", at(5, 9)), paris(), french());
  ShareCardView card(veteran(), exploit, context(RPGMode::darkEpic));
  const Appearance appearance = state.range(0) == 0 ? Appearance::light : Appearance::dark;
  for (auto _ : state) {
    const QImage image = card.render(appearance);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RenderShareCard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
