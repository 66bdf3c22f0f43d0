#pragma once
// The day-seeded generator of the world-quest board: the same day key and the
// same candidates give the same board on every device, so every draw here is
// exact (SplitMix64, multiply-and-reject bounds, Fisher-Yates from the front).

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

namespace WorldQuests {

inline constexpr std::uint64_t kGoldenGamma = 0x9e3779b97f4a7c15ULL;

// 64-bit djb2 of the day key's UTF-8 bytes; the empty key gives 5381.
std::uint64_t stableSeed(const QString& dayKey);

struct SeededRNG {
  std::uint64_t state = 0;

  explicit SeededRNG(std::uint64_t seed) : state(seed) {}
  // The board's generator for a day seed: a seed of exactly 0 becomes kGoldenGamma.
  static SeededRNG forBoard(std::uint64_t daySeed) {
    return SeededRNG(daySeed == 0 ? kGoldenGamma : daySeed);
  }

  std::uint64_t next();
  // Unbiased draw in 0 ... upperBound - 1 (upperBound >= 1): the high half of
  // the 128-bit product, redrawing while the low half falls in the biased zone.
  std::uint64_t next(std::uint64_t upperBound);
};

// Draws nothing for fewer than two elements, then one draw per position but the last.
template <class T>
void shuffle(QList<T>& list, SeededRNG& rng) {
  const qsizetype count = list.size();
  if (count < 2) return;
  for (qsizetype i = 0; i + 1 < count; ++i) {
    const qsizetype j = i + static_cast<qsizetype>(rng.next(static_cast<std::uint64_t>(count - i)));
    if (j != i) list.swapItemsAt(i, j);
  }
}

// n ids chosen reproducibly, in ascending scalar order; the generator is only
// consumed when 0 < n < count (duplicates are kept).
QStringList pick(const QStringList& ids, qint64 n, SeededRNG& rng);

}  // namespace WorldQuests
