#pragma once
// The four ways a walking sprite can face. Walk sheets hold one row per
// direction, the raw value being the row counted from the top: down, left,
// right, up.

#include <QSizeF>
#include <optional>

enum class PixelSpriteWalkDirection { down = 0, left = 1, right = 2, up = 3 };

namespace PixelSpriteWalkDirections {

inline int rawValue(PixelSpriteWalkDirection direction) { return int(direction); }
// 0 to 3; nothing for any other value.
std::optional<PixelSpriteWalkDirection> fromRawValue(int raw);

// The way a movement of `delta` points faces (width to the right, height
// downwards): `fallback` (the sprite's current facing) when it moves a point
// or less on both axes; else vertical when it moves more up or down than
// sideways; else horizontal, an exact diagonal included.
PixelSpriteWalkDirection from(QSizeF delta, PixelSpriteWalkDirection fallback);

}  // namespace PixelSpriteWalkDirections
