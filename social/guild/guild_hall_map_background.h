#pragma once
// The guild hall's pixel-art map, filling its frame without smoothing (the
// hall clips what overflows); without the picture, a three-colour gradient
// of the appearance so that the hall keeps a backdrop. Read once per process.

#include <QImage>
#include <optional>

#include "app/ui/color_pair.h"

class QPainter;
class QRectF;

namespace GuildHallMapBackground {

// From the top-leading corner to the bottom-trailing one.
inline constexpr ColorPair kGradient[3] = {{0x24364B, 0x090816}, {0x6E4630, 0x1B1022}, {0x2E4E42, 0x101C1A}};

const std::optional<QImage>& image();
void paint(QPainter& painter, const QRectF& frame, Appearance appearance);
// With the picture given (absent: the gradient).
void paint(QPainter& painter, const QRectF& frame, Appearance appearance, const std::optional<QImage>& image);

}  // namespace GuildHallMapBackground
