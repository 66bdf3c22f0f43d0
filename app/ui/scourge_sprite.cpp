#include "app/ui/scourge_sprite.h"

#include <QHash>
#include <QMutex>
#include <QPainter>

#include "app/ui/sprite_resources.h"

namespace ScourgeSprite {

const QStringList& folders() {
  static const QStringList order{QStringLiteral("sprites/Scourge"), QStringLiteral("Scourge"),
                                 QStringLiteral("sprites"), QString()};
  return order;
}

QImage image(const QString& name) {
  // Decoded once per name for the redraws of the campfire; misses are not
  // kept, so a picture registered later is found. Locked: the kingdom map's
  // still layers are drawn on the worker pool; decoded outside the lock.
  static QHash<QString, QImage> decoded;
  static QMutex lock;
  {
    const QMutexLocker locker(&lock);
    if (const auto hit = decoded.constFind(name); hit != decoded.cend()) return *hit;
  }
  const std::optional<QString> path = SpriteResources::find(name, folders());
  if (!path) return {};
  const QImage picture(*path);
  if (picture.isNull()) return picture;
  const QMutexLocker locker(&lock);
  return *decoded.insert(name, picture);
}

QRectF fitted(const QSizeF& size, const QRectF& place) {
  if (size.isEmpty() || place.isEmpty()) return {};
  const QSizeF scaled = size.scaled(place.size(), Qt::KeepAspectRatio);
  QRectF rect(QPointF(), scaled);
  rect.moveCenter(place.center());
  return rect;
}

void paint(QPainter& painter, const QRectF& place, const QString& name, qreal opacity) {
  const QImage picture = image(name);
  if (picture.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setOpacity(painter.opacity() * opacity);
  painter.drawImage(fitted(picture.size(), place), picture);
  painter.restore();
}

}  // namespace ScourgeSprite
