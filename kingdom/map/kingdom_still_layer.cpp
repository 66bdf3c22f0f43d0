/*
 * Keeps one picture with the size and key it was drawn for, and redraws it only when one of these
 * or the pixel ratio no longer matches. paint does this on the spot; adopt and keepCanvas take
 * pictures made elsewhere.
 */
#include "kingdom/map/kingdom_still_layer.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

QImage KingdomStillLayer::blank(const QSizeF& size, qreal ratio) {
  // Rounded up so a partial last pixel is covered: 100.5 points at ratio 1.5 are 150.75, so 151
  // pixels.
  const QSize device(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
  QImage picture(device, QImage::Format_ARGB32_Premultiplied);
  // With the ratio set, drawing into the picture is in points.
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  return picture;
}

QImage KingdomStillLayer::drawn(const QSizeF& size, qreal ratio, const Draw& draw) {
  QImage picture = blank(size, ratio);
  QPainter layer(&picture);
  draw(layer);
  return picture;
}

bool KingdomStillLayer::fits(const QSizeF& size, qreal ratio) const {
  // reset drops only the picture, so the null check keeps the old size and key from matching.
  return !picture_.isNull() && size_ == size && picture_.devicePixelRatio() == ratio;
}

bool KingdomStillLayer::holds(const QSizeF& size, qreal ratio, const QString& key) const {
  return fits(size, ratio) && key_ == key;
}

void KingdomStillLayer::adopt(QImage picture, const QSizeF& size, const QString& key) {
  picture_ = std::move(picture);
  size_ = size;
  key_ = key;
  ++draws_;
}

void KingdomStillLayer::keepCanvas(QImage blank, const QSizeF& size) {
  picture_ = std::move(blank);
  size_ = size;
  // With the key gone, a paint for a non-empty key finds a fitting canvas but not its content, and
  // draws into it.
  key_.clear();
}

void KingdomStillLayer::paint(QPainter& painter, const QSizeF& size, const QString& key, const Draw& draw) {
  if (size.isEmpty()) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  if (!holds(size, ratio, key)) {
    if (fits(size, ratio)) {
      // The previous drawing must go first, or it would show through.
      picture_.fill(Qt::transparent);
      QPainter layer(&picture_);
      draw(layer);
      key_ = key;
      ++draws_;
    } else {
      adopt(drawn(size, ratio, draw), size, key);
    }
  }
  painter.drawImage(QPointF(0, 0), picture_);
}

void KingdomStillLayer::paintKept(QPainter& painter, const QSizeF& size) const {
  if (picture_.isNull() || size_ != size) return;
  painter.drawImage(QPointF(0, 0), picture_);
}

void KingdomStillLayer::paintStretched(QPainter& painter, const QSizeF& size) const {
  if (picture_.isNull() || size.isEmpty()) return;
  painter.drawImage(QRectF(QPointF(), size), picture_);
}
