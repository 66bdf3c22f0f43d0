#pragma once
// A ménagerie sprite drawn once at its size (the image of its asset name, or
// the emoji standing in for it), so that each frame of a scene only copies
// pixels: an emoji is costly to draw 30 times a second at 144 points.

#include <QImage>
#include <QString>
#include <optional>

namespace OverlaySprite {

QImage render(const std::optional<QString>& assetName, const QString& fallbackEmoji, qreal side,
              qreal pixelRatio);

}  // namespace OverlaySprite
