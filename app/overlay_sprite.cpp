/*
 * Paints into a square image of side × pixelRatio pixels, at least 1, and sets the ratio on it so
 * that drawing stays in points: side 144 at ratio 2 gives 288 pixels.
 */
#include "app/overlay_sprite.h"

#include <QPainter>

#include "app/ui/pixel_sprite.h"

namespace OverlaySprite {

QImage render(const std::optional<QString>& assetName, const QString& fallbackEmoji, qreal side,
              qreal pixelRatio) {
  const int pixels = std::max(1, qRound(side * pixelRatio));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PixelSprite::paint(painter, QRectF(0, 0, side, side), assetName, fallbackEmoji);
  return image;
}

}  // namespace OverlaySprite
