#include "kingdom/map/kingdom_still_layer.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

void KingdomStillLayer::paint(QPainter& painter, const QSizeF& size, const QString& key,
                              const std::function<void(QPainter&)>& draw) {
  if (size.isEmpty()) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  if (pixmap_.isNull() || size_ != size || key_ != key || pixmap_.devicePixelRatio() != ratio) {
    const QSize device(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    pixmap_ = QPixmap(device);
    pixmap_.setDevicePixelRatio(ratio);
    pixmap_.fill(Qt::transparent);
    QPainter layer(&pixmap_);
    draw(layer);
    size_ = size;
    key_ = key;
    ++draws_;
  }
  painter.drawPixmap(QPointF(0, 0), pixmap_);
}
