#include <benchmark/benchmark.h>

#include <QString>

#include "rules/core/text.h"

namespace {

// A calendar title as people write them: accents, a typographic apostrophe,
// a dash, capitals and an emoji.
void BM_FoldFrenchTitle(benchmark::State& state) {
  const QString title = QStringLiteral("Réunion d’équipe — préparation du séminaire à Saint-Étienne 🎯");
  for (auto _ : state) benchmark::DoNotOptimize(Text::fold(title));
}
BENCHMARK(BM_FoldFrenchTitle);

}  // namespace
