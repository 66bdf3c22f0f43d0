/*
 * Draws the sprites of a KingdomBuildingLayer back to front, layering glow, outgoing picture,
 * shadow and current picture by the opacities the sprite computes. Pictures come from the resolver
 * and pass through tinted() before they are measured or drawn. Glow, shadows and tinted pictures
 * are cached, and setTint() drops the three together because the tint is baked into them. The
 * caches are filled while painting, so paint() changes the painter object.
 */
#include "kingdom/map/kingdom_building_painter.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "app/ui/alpha_blur.h"
#include "app/ui/scourge_sprite.h"
#include "kingdom/map/kingdom_building_asset_resolver.h"

namespace {

QColor glowColour(const QColor& tint) {
  return QColor::fromRgbF(KingdomBuildingLayer::kGlowRed * tint.redF(), KingdomBuildingLayer::kGlowGreen * tint.greenF(),
                          KingdomBuildingLayer::kGlowBlue * tint.blueF());
}

bool isWhite(const QColor& tint) { return tint.red() == 255 && tint.green() == 255 && tint.blue() == 255; }

// The picture's colours multiplied by the tint's, its transparency kept.
QImage multiplied(const QImage& source, const QColor& tint) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int red = tint.red(), green = tint.green(), blue = tint.blue();
  // Adding 127 rounds to the nearest value: 100 by 168 gives 16927 / 255 = 66, where plain
  // division would give 65. By 255 the value is unchanged.
  const auto scale = [](int v, int by) { return (v * by + 127) / 255; };
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = line[x];
      line[x] = qRgba(scale(qRed(c), red), scale(qGreen(c), green), scale(qBlue(c), blue), qAlpha(c));
    }
  }
  return image;
}

// A transparent image of `size` points with room for a blur of `blur` around.
QImage blank(const QSizeF& size, double blur, qreal ratio) {
  // Twice the blur on each side, so callers draw their shape at (2 * blur, 2 * blur). The glow's
  // 260 × 120 becomes 356 × 216 points, or 712 × 432 pixels at ratio 2.
  const QSizeF full = size + QSizeF(4 * blur, 4 * blur);
  QImage image(QSize(int(std::ceil(full.width() * ratio)), int(std::ceil(full.height() * ratio))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage holds uninitialised pixels, so it must be cleared before anything is drawn on it.
  image.fill(Qt::transparent);
  return image;
}

// The colour wherever the image is opaque, at its opacity.
void colourAlpha(QImage& image, const QColor& colour) {
  QPainter p(&image);
  // SourceIn replaces the colour and keeps the coverage already there, which is why the glow can
  // be drawn in black and a shadow from the picture itself.
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(QRectF(QPointF(), image.deviceIndependentSize()), colour);
}

}  // namespace

// The resolver is not owned; one passed in has to outlive the painter.
KingdomBuildingPainter::KingdomBuildingPainter(KingdomBuildingAssetResolver* resolver)
    : resolver_(resolver ? resolver : &KingdomBuildingAssetResolver::shared()) {}

const QImage& KingdomBuildingPainter::glow(qreal ratio) {
  // Only one glow is kept, so a change of device pixel ratio rebuilds it.
  if (glow_.isNull() || glow_.devicePixelRatio() != ratio) {
    glow_ = blank(kGlowSize, kGlowBlur, ratio);
    {
      // The inner scope ends this QPainter before the blur works on the same pixels.
      QPainter p(&glow_);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      p.drawEllipse(QRectF(QPointF(2 * kGlowBlur, 2 * kGlowBlur), kGlowSize));
    }
    blurAlpha(glow_, std::max(1, int(std::lround(kGlowBlur / 2 * ratio))));
    colourAlpha(glow_, glowColour(tint_));
  }
  return glow_;
}

const QImage& KingdomBuildingPainter::shadow(const QImage& picture, const QSize& size, qreal ratio) {
  // cacheKey() stays the same from frame to frame because tinted() hands back its kept image; an
  // image tinted anew on each frame would miss here each time.
  const QString key =
      QStringLiteral("%1:%2x%3@%4").arg(picture.cacheKey()).arg(size.width()).arg(size.height()).arg(ratio);
  if (const auto hit = shadows_.constFind(key); hit != shadows_.cend()) return *hit;
  // A resize during an evolution brings new sizes: the old ones go.
  if (shadows_.size() >= kKeptShadows) shadows_.clear();
  QImage image = blank(QSizeF(size), kShadowBlur, ratio);
  {
    QPainter p(&image);
    p.drawImage(QRectF(QPointF(2 * kShadowBlur, 2 * kShadowBlur), QSizeF(size)), picture);
  }
  blurAlpha(image, std::max(1, int(std::lround(kShadowBlur / 2 * ratio))));
  colourAlpha(image, glowColour(tint_));
  // The reference points into the hash and is good only until the next insert or clear, so paint()
  // draws it at once.
  return *shadows_.insert(key, image);
}

void KingdomBuildingPainter::setTint(const QColor& tint) {
  // rgb() leaves the alpha out, so a tint that differs only in alpha changes nothing.
  if (tint.rgb() == tint_.rgb()) return;
  tint_ = tint;
  // The glow and the shadows carry the tint too.
  glow_ = QImage();
  shadows_.clear();
  tinted_.clear();
}

QImage KingdomBuildingPainter::tinted(const QImage& picture) {
  if (picture.isNull() || isWhite(tint_)) return picture;
  if (const auto hit = tinted_.constFind(picture.cacheKey()); hit != tinted_.cend()) return *hit;
  // A frame asks for at most two pictures per realm, twelve in all, so one frame's pictures fit
  // under the limit.
  if (tinted_.size() >= kKeptShadows) tinted_.clear();
  ++tintings_;
  return *tinted_.insert(picture.cacheKey(), multiplied(picture, tint_));
}

void KingdomBuildingPainter::paint(QPainter& painter, const KingdomBuildingLayer& layer,
                                   const QSizeF& viewport, bool reduceMotion) {
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.save();
  painter.setClipRect(QRectF(QPointF(), viewport));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const KingdomBuildingLayer::Sprite& sprite : layer.paintOrder()) {
    const QRectF square = sprite.square(viewport);
    if (sprite.glowOpacity() > 0) {
      painter.setOpacity(sprite.glowOpacity());
      const QImage& g = glow(ratio);
      const QSizeF size = g.deviceIndependentSize();
      // Centres the glow's whole image, blur margin included, kGlowDrop below the square's centre.
      // At 356 × 216 its corner is 178 left of that centre and 95 - 108 = 13 above it. Neither
      // size nor drop follows the view scale.
      painter.drawImage(QPointF(square.center().x() - size.width() / 2,
                                square.center().y() + kGlowDrop - size.height() / 2),
                        g);
    }
    if (sprite.previousStage && sprite.previousOpacity() > 0) {
      const QImage outgoing = tinted(resolver_->image(sprite.realm, *sprite.previousStage));
      if (!outgoing.isNull()) {
        painter.setOpacity(sprite.previousOpacity());
        painter.drawImage(ScourgeSprite::fitted(QSizeF(outgoing.size()), square), outgoing);
      }
    }
    const QImage current = tinted(resolver_->image(sprite.realm, sprite.displayedStage));
    // Skips just the front picture and its shadow; the glow and the outgoing picture are already
    // drawn. This also covers the first moment of an evolution, at opacity 0.
    if (current.isNull() || sprite.currentOpacity() <= 0) continue;
    // The shadow is placed from this rectangle too, so it rises with the picture.
    const QRectF place =
        ScourgeSprite::fitted(QSizeF(current.size()), square).translated(0, sprite.rise(reduceMotion));
    if (sprite.shadowOpacity() > 0) {
      const QImage& s = shadow(current, place.size().toSize(), ratio);
      painter.setOpacity(sprite.shadowOpacity());
      // Takes the margin added by blank() off again, so the shadow lies right behind the picture.
      painter.drawImage(place.topLeft() - QPointF(2 * kShadowBlur, 2 * kShadowBlur), s);
    }
    painter.setOpacity(sprite.currentOpacity());
    painter.drawImage(place, current);
  }
  painter.restore();
}
