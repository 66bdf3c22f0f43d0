/*
 * Checks the choice of facing from a movement, ties and tiny moves included, and the match between
 * facings and row numbers in both directions.
 */
#include "app/ui/pixel_sprite_walk_direction.h"

#include <gtest/gtest.h>

namespace {

using Direction = PixelSpriteWalkDirection;

TEST(PixelSpriteWalkDirection, AMovementFacesItsLargerAxis) {
  const struct {
    double dx, dy;
    Direction facing;
  } cases[] = {
      {1, -1, Direction::left},  // a point or less: no turn
      {0, 0, Direction::left},    {1.5, 0, Direction::right}, {-1.5, 0.5, Direction::left},
      {0, 1.01, Direction::down}, {0.5, -3, Direction::up},   {2, 2, Direction::right},
      {2, -2, Direction::right},  {-2, 2, Direction::left},   {-2, -2, Direction::left},
  };
  for (const auto& c : cases) {
    // The fallback is left in each case. That makes the first case telling: (1, -1) would face
    // right as a diagonal, so left can only come from the fallback.
    EXPECT_EQ(PixelSpriteWalkDirections::from(QSizeF(c.dx, c.dy), Direction::left), c.facing)
        << c.dx << ", " << c.dy;
  }
}

TEST(PixelSpriteWalkDirection, RawValuesAreTheRowsOfAWalkSheet) {
  const Direction rows[] = {Direction::down, Direction::left, Direction::right, Direction::up};
  for (int raw = 0; raw < 4; ++raw) {
    EXPECT_EQ(PixelSpriteWalkDirections::fromRawValue(raw), rows[raw]);
    EXPECT_EQ(PixelSpriteWalkDirections::rawValue(rows[raw]), raw);
  }
  // 4 and -1 are the nearest values outside the range on either side.
  EXPECT_EQ(PixelSpriteWalkDirections::fromRawValue(4), std::nullopt);
  EXPECT_EQ(PixelSpriteWalkDirections::fromRawValue(-1), std::nullopt);
}

}  // namespace
