/*
 * Turns a seed into a 32-bit state and steps it, so equal seeds give equal sequences.
 */
#include "rules/progression/recap_rng.h"

namespace Engine {

RecapRng RecapRng::seeded(qint64 seed) {
  RecapRng rng;
  // Xorshift maps a state of 0 to 0 again, so seed 0 starts from the constant instead.
  rng.state = seed == 0 ? kZeroSeedState : static_cast<std::uint32_t>(static_cast<std::uint64_t>(seed));
  return rng;
}

double RecapRng::next() {
  std::uint32_t x = state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state = x;
  return static_cast<double>(x % 100000) / 100000.0;
}

}  // namespace Engine
