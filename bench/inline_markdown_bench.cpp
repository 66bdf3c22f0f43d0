// The runs of 1 MB of text written to hurt a Markdown reader: strong spans
// never closed, brackets opened by the hundred, long runs of backticks and
// targets that never end; each must stay well under 50 ms.
#include <benchmark/benchmark.h>

#include "rules/core/inline_markdown.h"

namespace {

constexpr qsizetype kBytes = 1 << 20;

QString filled(const QString& unit) {
  QString text;
  text.reserve(kBytes + unit.size());
  while (text.size() < kBytes) text += unit;
  return text;
}

QString hostile(int kind) {
  switch (kind) {
    case 0:
      return filled(QStringLiteral("**mot "));
    case 1:
      return filled(QStringLiteral("[[["));
    case 2: {
      // Runs of 1 to 40 backticks, none closed by a run of its own length.
      QString text;
      for (int length = 1; text.size() < kBytes; length = length % 40 + 1)
        text += QString(length, u'`') + QStringLiteral("x") + QString(length == 40 ? 1 : length + 1, u'`') + u' ';
      return text;
    }
    case 3:
      return filled(QStringLiteral("]("));
    case 4:
      return filled(QStringLiteral("[a]("));
    default:
      return filled(QStringLiteral("*a **b ~~c `d [e](f _g"));
  }
}

void BM_InlineMarkdownHostileMegabyte(benchmark::State& state) {
  const QString text = hostile(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(InlineMarkdown::runs(text));
  state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
// 0 unclosed strong, 1 brackets, 2 backticks, 3 "](", 4 "[a](", 5 a mix.
BENCHMARK(BM_InlineMarkdownHostileMegabyte)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
