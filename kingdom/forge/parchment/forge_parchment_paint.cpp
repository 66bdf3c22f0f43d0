#include "kingdom/forge/parchment/forge_parchment_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

#include "app/ui/theme.h"

namespace ForgeParchmentPaint {

QColor faded(ColorPair pair, const QWidget* widget, qreal opacity) {
  QColor color = Theme::color(pair, widget);
  color.setAlphaF(float(color.alphaF() * opacity));
  return color;
}

void card(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  const QRectF edge = stroke.isValid() && stroke.alpha() > 0 ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect;
  shape.addRoundedRect(edge, radius, radius);
  painter.fillPath(shape, fill);
  if (stroke.isValid() && stroke.alpha() > 0) {
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(shape);
  }
  painter.restore();
}

QProgressBar* busyMark(QWidget* parent, int size) {
  auto* mark = new QProgressBar(parent);
  mark->setRange(0, 0);  // turns without an end
  mark->setTextVisible(false);
  mark->setFixedSize(size, size);
  return mark;
}

}  // namespace ForgeParchmentPaint
