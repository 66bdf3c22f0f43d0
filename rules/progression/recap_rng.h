#pragma once
// The day recap's generator: 32-bit xorshift, one fraction per step. Each
// recap owns one, seeded at its start, so recaps may run side by side and a
// recap never depends on draws made before it.

#include <QtGlobal>
#include <cstdint>

namespace Engine {

struct RecapRng {
  static constexpr std::uint32_t kZeroSeedState = 123456789;

  std::uint32_t state = kZeroSeedState;

  // The low 32 bits of the seed; a seed of 0 gives kZeroSeedState.
  static RecapRng seeded(qint64 seed);
  // One xorshift step (13, 17, 5), then (state mod 100000) / 100000: 0 to 0.99999.
  double next();
};

}  // namespace Engine
