#include "kingdom/taskmap/kingdom_task_paint.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollArea>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"

namespace KingdomTaskPaint {

QColor withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(float(color.alphaF() * opacity));
  return color;
}

void softShadow(QPainter& painter, const QRectF& shape, qreal cornerRadius, const QColor& color, qreal opacity,
                int radius, QPointF drop) {
  if (radius < 1 || shape.isEmpty()) return;
  // The rings drawn once per look and size into a picture, then laid down
  // in one go: a card repaints often, and many soft fills cost.
  const QSize size = (shape.size() + QSizeF(2 * radius + 2, 2 * radius + 2)).toSize();
  const QString key = QStringLiteral("kingdom-task-shadow:%1x%2:%3:%4:%5:%6")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(cornerRadius)
                          .arg(color.rgba())
                          .arg(opacity)
                          .arg(radius);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF inner(radius + 1, radius + 1, shape.width(), shape.height());
    const qreal total = radius * (radius + 1) / 2.0;
    for (int i = radius; i >= 1; --i) {
      p.fillPath(roundedRect(inner.adjusted(-i, -i, i, i), cornerRadius + i),
                 withOpacity(color, opacity * (radius + 1 - i) / total));
    }
    p.end();
    picture = QPixmap::fromImage(image);
    QPixmapCache::insert(key, picture);
  }
  painter.drawPixmap(shape.topLeft() + drop - QPointF(radius + 1, radius + 1), picture);
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

QPainterPath capsule(const QRectF& rect) { return roundedRect(rect, std::min(rect.width(), rect.height()) / 2); }

QScrollArea* transparentScrollArea(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

void dropLater(QWidget* widget) {
  if (widget == nullptr) return;
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

ColorPair zoneTint(KingdomTaskZone zone) {
  switch (zone) {
    case KingdomTaskZone::home:
      return {0xC46C3D, 0xF0A05F};
    case KingdomTaskZone::errands:
      return {0x4F8F58, 0x6DCF79};
    case KingdomTaskZone::admin:
      return {0x2A4F8A, 0x7AA0E6};
    case KingdomTaskZone::routine:
      return {0x7A5BB6, 0xC69DFF};
    case KingdomTaskZone::focus:
      return Theme::amber;
    case KingdomTaskZone::board:
      break;
  }
  return Theme::primaryBright;
}

}  // namespace KingdomTaskPaint

KingdomTaskSymbolButton::KingdomTaskSymbolButton(Look look, const QString& text, QWidget* parent)
    : QAbstractButton(parent), look_(std::move(look)) {
  setText(text);
  setToolTip(text);
  setAccessibleName(text);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(look_.size);
}

void KingdomTaskSymbolButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = rect();
  if (look_.fill) {
    p.fillPath(KingdomTaskPaint::roundedRect(frame, look_.cornerRadius),
               KingdomTaskPaint::withOpacity(Theme::color(*look_.fill, this), look_.fillOpacity));
  }
  QColor tint = Theme::color(look_.tint, this);
  if (isDown()) tint = KingdomTaskPaint::withOpacity(tint, 0.6);
  const QRectF symbol(frame.center() - QPointF(look_.symbolSize, look_.symbolSize) / 2,
                      QSizeF(look_.symbolSize, look_.symbolSize));
  IconCatalogue::paint(p, symbol, look_.symbol, tint);
}
