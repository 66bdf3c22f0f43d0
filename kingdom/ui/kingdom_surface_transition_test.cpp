/*
 * Runs forDirection() over a table of directions, with and without reduced motion, and compares
 * the four ends of each transition. Direction 0 is expected to slide like 1, and reduced motion to
 * leave the offsets at 0.
 */
#include "kingdom/ui/kingdom_surface_transition.h"

#include <gtest/gtest.h>

namespace {

using Modifier = KingdomSurfaceTransitionModifier;

TEST(KingdomSurfaceTransition, SlidesInFromTheSideTheNavigationHeadsTo) {
  const struct {
    int direction;
    bool reduceMotion;
    Modifier insertionFrom, removalTo;
  } cases[] = {
      {1, false, {28, 0}, {-28, 0}}, {-1, false, {-28, 0}, {28, 0}}, {0, false, {28, 0}, {-28, 0}},
      {1, true, {0, 0}, {0, 0}},     {-1, true, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    const KingdomSurfaceTransition transition =
        KingdomSurfaceTransition::forDirection(c.direction, c.reduceMotion);
    // The direction and the flag are streamed so that a failure tells which row it came from.
    EXPECT_EQ(transition.insertionFrom, c.insertionFrom) << c.direction << c.reduceMotion;
    EXPECT_EQ(transition.insertionTo, (Modifier{0, 1})) << c.direction << c.reduceMotion;
    EXPECT_EQ(transition.removalFrom, (Modifier{0, 1})) << c.direction << c.reduceMotion;
    EXPECT_EQ(transition.removalTo, c.removalTo) << c.direction << c.reduceMotion;
  }
}

}  // namespace
