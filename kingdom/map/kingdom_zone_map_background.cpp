#include "kingdom/map/kingdom_zone_map_background.h"

#include <QLinearGradient>
#include <QMutex>
#include <QPainter>

#include "app/ui/kingdom_map_projection.h"
#include "kingdom/map/kingdom_zone_map_image_cache.h"
#include "rules/core/bilingual.h"

KingdomZoneMapBackground KingdomZoneMapBackground::ticketForge() {
  return {QStringLiteral("kingdom_ticket_forge_map"),
          {{0x6F5842, 0x1B1028}, {0xBA6B2D, 0x3A2020}, {0x314F47, 0x142D2D}}};
}

KingdomZoneMapBackground KingdomZoneMapBackground::deadlines() {
  return {QStringLiteral("kingdom_deadlines_map"),
          {{0x5D6F55, 0x17192A}, {0xB57A3A, 0x3A1828}, {0x2F5F7A, 0x101F35}}};
}

KingdomZoneMapBackground KingdomZoneMapBackground::reminders() {
  return {QStringLiteral("kingdom_reminders_map"),
          {{0x486B87, 0x10172D}, {0x6B4F86, 0x21163A}, {0x244B61, 0x0D2537}}};
}

KingdomZoneMapBackground KingdomZoneMapBackground::taskMap() {
  // The districts' names are painted on their signs: in English, the picture
  // painted with the English names.
  return {Bilingual::showsEnglish() ? QStringLiteral("kingdom_task_map_en") : QStringLiteral("kingdom_task_map"),
          {{0xA8C77D, 0x172D22}, {0xD6BC7D, 0x33212D}, {0x6DA0A8, 0x172944}}};
}

KingdomZoneMapBackground KingdomZoneMapBackground::monthCalendar() {
  return {QStringLiteral("kingdom_week_observatory_map"),
          {{0x4F6E7D, 0x12162D}, {0xB7894B, 0x2B1D31}, {0x56744F, 0x182824}}};
}

QRectF KingdomZoneMapBackground::pictureRect(const QSizeF& imageSize, const QRectF& frame) {
  const KingdomMapProjection projection(frame.size(), imageSize);
  return QRectF(frame.topLeft() + projection.offset(), imageSize * projection.scale());
}

void KingdomZoneMapBackground::paintPicture(QPainter& painter, const QRectF& frame, const QImage& image) {
  drawStretched(painter, pictureRect(QSizeF(image.size()), frame), image);
}

void KingdomZoneMapBackground::drawStretched(QPainter& painter, const QRectF& target, const QImage& image) {
  // Scaled first, nearest neighbour, to the device pixels the target covers,
  // then drawn unscaled: Qt blends a scaled picture at an opacity or through
  // a blend mode several times slower.
  const QTransform& transform = painter.deviceTransform();
  const qreal ratio = transform.m11();
  const QSize pixels = (target.size() * ratio).toSize();
  if (transform.type() > QTransform::TxScale || ratio <= 0 || transform.m22() != ratio || pixels.isEmpty()) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image, QRectF(image.rect()));
    painter.restore();
    return;
  }
  painter.drawImage(target.topLeft(), scaledPicture(image, pixels, ratio));
}

QImage KingdomZoneMapBackground::scaledPicture(const QImage& image, const QSize& pixels, qreal ratio) {
  // A map repaints at one size far more often than it changes size: the last
  // few scalings are kept, each for its picture (by its cache key, which a
  // change of the picture renews), size and ratio. The kingdom map's still
  // layers are drawn on the worker pool too: the list is locked, the scaling
  // is not (the interface thread never waits for a scaling of the pool).
  struct Scaled {
    qint64 source;
    QSize pixels;
    qreal ratio;
    QImage image;
  };
  static QList<Scaled> recent;
  static QMutex lock;
  constexpr qsizetype kKept = 3;
  {
    const QMutexLocker locker(&lock);
    for (qsizetype i = 0; i < recent.size(); ++i) {
      const Scaled& entry = recent[i];
      if (entry.source == image.cacheKey() && entry.pixels == pixels && entry.ratio == ratio) {
        recent.move(i, 0);
        return recent.front().image;
      }
    }
  }
  QImage scaled = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  scaled.setDevicePixelRatio(ratio);
  const QMutexLocker locker(&lock);
  recent.prepend({image.cacheKey(), pixels, ratio, scaled});
  if (recent.size() > kKept) recent.removeLast();
  return scaled;
}

void KingdomZoneMapBackground::paintGradient(QPainter& painter, const QRectF& frame,
                                             const QList<ColorPair>& stops, Appearance appearance) {
  if (stops.isEmpty()) return;
  QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
  const qsizetype last = stops.size() - 1;
  for (qsizetype i = 0; i <= last; ++i)
    gradient.setColorAt(last == 0 ? 0.0 : double(i) / double(last), stops[i].resolve(appearance));
  painter.fillRect(frame, gradient);
}

void KingdomZoneMapBackground::paint(QPainter& painter, const QRectF& frame, Appearance appearance,
                                     KingdomZoneMapImageCache& cache) const {
  if (const std::optional<QImage> picture = cache.image(asset))
    paintPicture(painter, frame, *picture);
  else
    paintGradient(painter, frame, gradient, appearance);
}

void KingdomZoneMapBackground::paint(QPainter& painter, const QRectF& frame, Appearance appearance) const {
  paint(painter, frame, appearance, KingdomZoneMapImageCache::shared());
}
