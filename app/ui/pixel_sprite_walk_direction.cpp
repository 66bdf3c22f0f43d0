/*
 * Turns a row number or a movement into a facing, with no state kept between calls.
 */
#include "app/ui/pixel_sprite_walk_direction.h"

#include <cmath>

namespace PixelSpriteWalkDirections {

std::optional<PixelSpriteWalkDirection> fromRawValue(int raw) {
  // Checked before the cast, which would accept 4 without complaint.
  if (raw < 0 || raw > 3) return std::nullopt;
  return PixelSpriteWalkDirection(raw);
}

PixelSpriteWalkDirection from(QSizeF delta, PixelSpriteWalkDirection fallback) {
  const double dx = delta.width();
  const double dy = delta.height();
  if (std::abs(dx) <= 1.0 && std::abs(dy) <= 1.0) return fallback;
  // Strictly greater, so (2, 2) falls through to the horizontal case and faces right.
  if (std::abs(dy) > std::abs(dx))
    return dy < 0 ? PixelSpriteWalkDirection::up : PixelSpriteWalkDirection::down;
  return dx < 0 ? PixelSpriteWalkDirection::left : PixelSpriteWalkDirection::right;
}

}  // namespace PixelSpriteWalkDirections
