/*
 * Paints a translucent line, fixed at one unit thick.
 */
#include "app/ui/divider.h"

#include <QPainter>

#include "app/ui/theme.h"

Divider::Divider(Qt::Orientation orientation, double opacity, QWidget* parent)
    : QWidget(parent), opacity_(opacity) {
  if (orientation == Qt::Horizontal)
    setFixedHeight(1);
  else
    setFixedWidth(1);
}

void Divider::paintEvent(QPaintEvent*) {
  QColor line = Theme::color(Theme::border, this);
  // Multiplies the theme's own alpha: 0.4 at opacity 0.5 gives 0.2.
  line.setAlphaF(float(line.alphaF() * opacity_));
  QPainter(this).fillRect(rect(), line);
}
