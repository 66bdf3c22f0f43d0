#include "kingdom/week/kingdom_week_paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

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

QColor faded(QColor color, qreal alpha) {
  color.setAlphaF(alpha);
  return color;
}

void plate(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke,
           qreal strokeWidth) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  painter.fillPath(path, fill);
  if (strokeWidth > 0 && stroke.alpha() > 0) {
    painter.setPen(QPen(stroke, strokeWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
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
