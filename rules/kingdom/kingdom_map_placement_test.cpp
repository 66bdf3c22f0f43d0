#include "rules/kingdom/kingdom_map_placement.h"

#include <gtest/gtest.h>

namespace {

// The six zone buttons of a 1000 x 800 household map, grown by their margin.
const QList<QRectF> kExclusions = {
    {44, 26, 362, 332},  {304, 34, 322, 276},  {584, 50, 352, 332},
    {34, 354, 362, 316}, {584, 386, 382, 308}, {364, 258, 292, 252},
};
const QRectF kBounds(42, 42, 916, 716);

TEST(KingdomMapPlacement, PushesAPointOutOfTheExclusions) {
  const struct {
    QPointF from;
    QPointF to;
  } cases[] = {
      // Only the left candidate is free.
      {{198, 270}, {43, 270}},
      // No free candidate at first: the nearest of all four, then out of
      // the board below it.
      {{408, 214}, {408, 511}},
      {{478, 430}, {478, 511}},
      // Outside everything: only clamped.
      {{10, 780}, {42, 758}},
      {{980, 20}, {958, 42}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomMapPlacement::pointOutside(c.from, kExclusions, kBounds), c.to)
        << c.from.x() << "," << c.from.y();
  }
}

TEST(KingdomMapPlacement, StopsAfterFourRoundsEvenWhenStillInside) {
  // The exclusion covers the whole bounds: every candidate is clamped back
  // into it, so the point ends on the nearest candidate of the last round.
  const QPointF pushed =
      KingdomMapPlacement::pointOutside({50, 40}, {QRectF(-10, -10, 200, 200)}, QRectF(0, 0, 100, 100));
  EXPECT_EQ(pushed, QPointF(50, 0));
}

TEST(KingdomMapPlacement, FarEdgesAreOutsideAndClampingRaisesFirst) {
  const QRectF rect(0, 0, 10, 10);
  EXPECT_TRUE(KingdomMapPlacement::contains(rect, {0, 0}));
  EXPECT_FALSE(KingdomMapPlacement::contains(rect, {10, 5}));
  EXPECT_FALSE(KingdomMapPlacement::contains(rect, {5, 10}));
  // A zero-width bounds pins x to its left edge.
  EXPECT_EQ(KingdomMapPlacement::clamped({500, 300}, QRectF(42, 42, 0, 716)), QPointF(42, 300));
}

}  // namespace
