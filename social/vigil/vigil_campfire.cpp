/*
 * Draws the campfire picture standing on the bottom of its frame, sized by the fire's level and by
 * a breathing factor taken from the caller's clock. Time is first cut into whole frames, so calls
 * within one frame give the same picture.
 */
#include "social/vigil/vigil_campfire.h"

#include <QHash>
#include <QPainter>
#include <cmath>

#include "app/ui/desaturated.h"
#include "app/ui/scourge_sprite.h"

namespace {

// Floor division: a clock before its origin still steps on the boundaries.
qint64 floorDiv(qint64 value, qint64 by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

// The picture at a saturation, greyed once per process.
QImage picture(qreal saturation) {
  const QImage image = ScourgeSprite::image(QStringLiteral("vigil_campfire"));
  // A missing picture is returned before the cache is touched, so a null image is never stored.
  if (image.isNull() || saturation >= 1) return image;
  static QHash<int, QImage> greyed;
  // The key counts thousandths, so 0.35 becomes 350 and nearly equal saturations share one
  // picture.
  const int key = int(std::lround(saturation * 1000));
  if (const auto hit = greyed.constFind(key); hit != greyed.cend()) return *hit;
  return *greyed.insert(key, desaturated(image, saturation));
}

}  // namespace

namespace VigilCampfire {

qint64 frame(qint64 nowMs) { return floorDiv(nowMs, kFrameMs); }

qreal breath(qint64 nowMs) {
  // At 300 ms the frame is 2, so t is 0.25 s and the factor 1 + 0.02 sin(0.75), about 1.014.
  const double t = double(frame(nowMs) * kFrameMs) / 1000.0;
  return 1 + 0.02 * std::sin(3 * t);
}

void paint(QPainter& painter, const QRectF& frame, const VigilSheetModel::Fire& fire, bool animated,
           qint64 nowMs) {
  const QImage image = picture(fire.saturation);
  if (image.isNull()) return;
  QRectF place = ScourgeSprite::fitted(image.size(), frame);
  place.moveBottom(frame.bottom());
  const qreal scale = fire.scale * (animated && fire.breathes ? breath(nowMs) : 1.0);
  // The foot stays put while the fire scales: at 1.2, a picture 100 by 80 becomes 120 by 96 on the
  // same bottom line, and may rise out of the frame.
  const QPointF foot(place.center().x(), place.bottom());
  const QRectF shown(foot.x() - place.width() * scale / 2, foot.y() - place.height() * scale,
                     place.width() * scale, place.height() * scale);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setOpacity(painter.opacity() * fire.opacity);
  painter.drawImage(shown, image);
  painter.restore();
}

}  // namespace VigilCampfire
