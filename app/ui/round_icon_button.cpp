/*
 * Paints a round button and limits its clicks to the circle. The drawing is kept apart from
 * paintEvent, so a subclass can call paintFace with a painter it has already transformed.
 */
#include "app/ui/round_icon_button.h"

#include <QPainter>

#include "app/ui/icon_catalogue.h"

RoundIconButton::RoundIconButton(QString symbol, Look look, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)), look_(look) {
  setFixedSize(size, size);
  setCursor(Qt::PointingHandCursor);
}

void RoundIconButton::setSymbol(const QString& symbol) {
  if (symbol == symbol_) return;
  symbol_ = symbol;
  update();
}

void RoundIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintFace(p);
}

void RoundIconButton::paintFace(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Theme::color(look_.fill, this));
  p.setPen(QPen(Theme::color(Theme::border, this), 1.5));
  // Inset by half the 1.5 stroke, which would otherwise be cut at the widget's edge.
  p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
  QColor tint = Theme::color(look_.tint, this);
  // Scales the tint's own alpha: 0.5 becomes 0.3.
  if (isDown()) tint.setAlphaF(float(tint.alphaF() * 0.6));
  const double half = look_.iconSize / 2;
  const QPointF c = QRectF(rect()).center();
  IconCatalogue::paint(p, QRectF(c.x() - half, c.y() - half, look_.iconSize, look_.iconSize), symbol_, tint);
}

bool RoundIconButton::hitButton(const QPoint& pos) const {
  const QPointF d = QPointF(pos) - QRectF(rect()).center();
  // Squared distances spare a root. The limit is 14 squared, 196; a corner gives 392 and misses.
  return d.x() * d.x() + d.y() * d.y() <= size * size / 4.0;
}
