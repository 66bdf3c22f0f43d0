#pragma once
// Two strokes of paint that the live layer's small views share.

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace KingdomLivePaint {

inline QColor withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(float(opacity));
  return color;
}

inline void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
  QPainterPath shape;
  shape.addRoundedRect(rect, radius, radius);
  painter.fillPath(shape, color);
}

}  // namespace KingdomLivePaint
