/*
 * Fixes the generator's exact output, since a change to the shifts, the modulus or the seeding
 * would alter the draws for a given seed.
 */
#include "rules/progression/recap_rng.h"

#include <gtest/gtest.h>

namespace {

TEST(RecapRng, GoldenDraws) {
  Engine::RecapRng zero = Engine::RecapRng::seeded(0);
  EXPECT_EQ(zero.state, Engine::RecapRng{}.state);
  EXPECT_DOUBLE_EQ(zero.next(), 0.67881);
  EXPECT_DOUBLE_EQ(zero.next(), 0.13396);
  EXPECT_DOUBLE_EQ(zero.next(), 0.77441);

  Engine::RecapRng day = Engine::RecapRng::seeded(7919 + 104729 + 1);
  EXPECT_DOUBLE_EQ(day.next(), 0.12137);
}

TEST(RecapRng, SeedsKeepTheirLow32Bits) {
  // Bit 32 is cut off, leaving 5; -1 becomes all ones in 32 bits.
  EXPECT_EQ(Engine::RecapRng::seeded((qint64(1) << 32) + 5).state, 5u);
  EXPECT_EQ(Engine::RecapRng::seeded(-1).state, 0xFFFFFFFFu);
  Engine::RecapRng a = Engine::RecapRng::seeded(42);
  Engine::RecapRng b = Engine::RecapRng::seeded(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.next(), b.next());
}

}  // namespace
