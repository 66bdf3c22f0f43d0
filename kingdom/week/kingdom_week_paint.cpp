#include "kingdom/week/kingdom_week_paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_zone_map_background.h"

namespace KingdomWeekPaint {

void MapBackdrop::paint(QPainter& painter, const QWidget* widget) {
  const QRectF frame = widget->rect();
  const Appearance current = Theme::appearanceOf(widget);
  const qreal ratio = widget->devicePixelRatioF();
  if (cache.size() != widget->size() * ratio || appearance != current) {
    cache = QPixmap(widget->size() * ratio);
    cache.setDevicePixelRatio(ratio);
    appearance = current;
    QPainter map(&cache);
    map.fillRect(frame, Theme::color(Theme::base, widget));
    map.setClipRect(frame);
    KingdomZoneMapBackground::monthCalendar().paint(map, frame, current);
    QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
    for (int i = 0; i < 3; ++i) gradient.setColorAt(i / 2.0, QColor::fromRgbF(0, 0, 0, float(shade[i])));
    map.fillRect(frame, gradient);
  }
  painter.drawPixmap(0, 0, cache);
}

void WidgetPicture::paint(QPainter& painter, const QWidget* widget,
                          const std::function<void(QPainter&)>& draw) {
  const Appearance current = Theme::appearanceOf(widget);
  const qreal ratio = widget->devicePixelRatioF();
  if (stale || cache.size() != widget->size() * ratio || appearance != current) {
    if (cache.size() != widget->size() * ratio) cache = QPixmap(widget->size() * ratio);
    cache.setDevicePixelRatio(ratio);
    // An opaque widget's picture has no alpha: it is copied rather than blended.
    cache.fill(widget->testAttribute(Qt::WA_OpaquePaintEvent) ? Qt::black : Qt::transparent);
    appearance = current;
    stale = false;
    QPainter picture(&cache);
    picture.setFont(widget->font());
    draw(picture);
  }
  copyInBands(painter, cache);
}

void copyInBands(QPainter& painter, const QPixmap& picture) {
  const qreal ratio = picture.devicePixelRatio();
  for (int row = 0; row < picture.height(); row += kCopyRows) {
    const int rows = std::min(kCopyRows, picture.height() - row);
    painter.drawPixmap(QPointF(0, row / ratio), picture, QRectF(0, row, picture.width(), rows));
  }
}

namespace {

// The pictures kept by scaledImage and textPicture; dropped whole past a
// few hundred, which only a long run of window sizes reaches.
template <typename Key>
QHash<Key, QPixmap>& bounded(QHash<Key, QPixmap>& pictures) {
  if (pictures.size() > 512) pictures.clear();
  return pictures;
}

struct ImageKey {
  qint64 image;
  QSize size;
  bool operator==(const ImageKey&) const = default;
};

size_t qHash(const ImageKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.image, key.size.width(), key.size.height());
}

// The device pixels of a rectangle drawn with this painter.
qreal ratioOf(const QPainter& painter) {
  return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

}  // namespace

void scaledImage(QPainter& painter, const QRectF& rect, const QImage& image) {
  if (image.isNull() || rect.isEmpty()) return;
  static QHash<ImageKey, QPixmap> pictures;
  const qreal ratio = ratioOf(painter);
  const QSize size = (rect.size() * ratio).toSize();
  const ImageKey key{image.cacheKey(), size};
  auto found = pictures.constFind(key);
  if (found == pictures.constEnd()) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter scale(&picture);
    scale.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image, QRectF(image.rect()));
    scale.end();
    picture.setDevicePixelRatio(ratio);
    found = bounded(pictures).insert(key, picture);
  }
  painter.drawPixmap(rect.topLeft().toPoint(), *found);
}

void textPicture(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
  if (text.isEmpty() || rect.isEmpty()) return;
  static QHash<QString, QPixmap> pictures;
  const qreal ratio = ratioOf(painter);
  const QSize size = (rect.size() * ratio).toSize();
  const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6")
                          .arg(text, painter.font().key(), painter.pen().color().name(QColor::HexArgb))
                          .arg(size.width())
                          .arg(size.height())
                          .arg(flags);
  auto found = pictures.constFind(key);
  if (found == pictures.constEnd()) {
    QPixmap picture(size);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter write(&picture);
    write.setFont(painter.font());
    write.setPen(painter.pen());
    write.drawText(QRectF(QPointF(0, 0), rect.size()), flags, text);
    write.end();
    found = bounded(pictures).insert(key, picture);
  }
  painter.drawPixmap(rect.topLeft().toPoint(), *found);
}

QColor faded(QColor color, qreal alpha) {
  color.setAlphaF(alpha);
  return color;
}

void inBands(QPainter& painter, const QRectF& area, const std::function<void()>& draw) {
  const QTransform device = painter.deviceTransform();
  const QRectF onDevice = device.mapRect(area);
  const int top = int(std::floor(onDevice.top()));
  const int bottom = int(std::ceil(onDevice.bottom()));
  const int rows = bottom - top;
  if (!device.isInvertible() || device.type() > QTransform::TxScale || rows <= kShapeRows || rows > kBandedRows) {
    draw();
    return;
  }
  const QTransform toLogical = device.inverted();
  const qreal left = std::floor(onDevice.left()) - 1;
  const qreal right = std::ceil(onDevice.right()) + 1;
  for (int row = top; row < bottom; row += kShapeRows) {
    painter.save();
    painter.setClipRect(toLogical.mapRect(QRectF(left, row, right - left, kShapeRows)), Qt::IntersectClip);
    draw();
    painter.restore();
  }
}

void plate(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke,
           qreal strokeWidth) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  const bool stroked = strokeWidth > 0 && stroke.alpha() > 0;
  const qreal margin = stroked ? strokeWidth : 0;
  inBands(painter, rect.adjusted(-margin, -margin, margin, margin), [&] {
    painter.fillPath(path, fill);
    if (stroked) {
      painter.setPen(QPen(stroke, strokeWidth));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
    }
  });
  painter.restore();
}

void badge(QPainter& painter, const QRectF& rect, const QString& text, const QWidget* widget) {
  const QColor amber = Theme::color(Theme::amber, widget);
  plate(painter, rect, rect.height() / 2, amber, amber, 1);
  painter.save();
  painter.setFont(Theme::num(9));
  painter.setPen(Theme::color(Theme::onAccentText, widget));
  painter.drawText(rect, Qt::AlignCenter, text);
  painter.restore();
}

qreal chipWidth(const QString& text, bool hasSymbol) {
  return 18 + QFontMetricsF(Theme::body(11, true)).horizontalAdvance(text) + (hasSymbol ? 14 : 0);
}

void chip(QPainter& painter, const QRectF& rect, const QString& symbol, const QString& text, const QColor& foreground,
          const QWidget* widget) {
  QColor fill = Theme::color(Theme::cardElevated, widget);
  fill.setAlphaF(0.92);
  plate(painter, rect, 6, fill, Theme::color(Theme::border, widget), 1);
  qreal x = rect.left() + 9;
  if (!symbol.isEmpty()) {
    IconCatalogue::paint(painter, QRectF(x, rect.center().y() - 4.5, 9, 9), symbol, foreground);
    x += 14;
  }
  painter.save();
  painter.setFont(Theme::body(11, true));
  painter.setPen(foreground);
  painter.drawText(QRectF(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
  painter.restore();
}

}  // namespace KingdomWeekPaint
