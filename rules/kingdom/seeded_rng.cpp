#include "rules/kingdom/seeded_rng.h"

#include "rules/core/canonical_order.h"
#include "rules/core/djb2_wide.h"

namespace WorldQuests {

namespace {

__extension__ typedef unsigned __int128 Wide;

}  // namespace

std::uint64_t stableSeed(const QString& dayKey) { return Hashing::djb2Wide(dayKey); }

std::uint64_t SeededRNG::next() {
  state += kGoldenGamma;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t SeededRNG::next(std::uint64_t upperBound) {
  Wide m = static_cast<Wide>(next()) * upperBound;
  auto low = static_cast<std::uint64_t>(m);
  if (low < upperBound) {
    const std::uint64_t threshold = (0 - upperBound) % upperBound;
    while (low < threshold) {
      m = static_cast<Wide>(next()) * upperBound;
      low = static_cast<std::uint64_t>(m);
    }
  }
  return static_cast<std::uint64_t>(m >> 64);
}

QStringList pick(const QStringList& ids, qint64 n, SeededRNG& rng) {
  if (n < 1) return {};
  QStringList sorted = Text::sortedCanonically(ids);
  if (n >= sorted.size()) return sorted;
  shuffle(sorted, rng);
  return Text::sortedCanonically(sorted.first(static_cast<qsizetype>(n)));
}

}  // namespace WorldQuests
