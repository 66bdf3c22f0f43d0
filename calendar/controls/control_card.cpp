/*
 * Fills the rounded card and returns its outline, so that a caller can clip its content to that
 * path and then stroke the same path on top.
 */
#include "calendar/controls/control_card.h"

#include <QPainter>
#include <QWidget>

#include "app/ui/theme.h"

QPainterPath fillControlCard(QPainter& p, const QWidget* widget) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // Half of the 2 pixel pen falls outside the path, so the 1 pixel inset keeps the border within
  // the widget.
  shape.addRoundedRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1), 12, 12);
  p.fillPath(shape, Theme::color(Theme::card, widget));
  return shape;
}

void strokeControlCard(QPainter& p, const QWidget* widget, const QPainterPath& shape) {
  p.setPen(QPen(Theme::color(Theme::border, widget), 2));
  p.drawPath(shape);
}
