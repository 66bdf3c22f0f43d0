/*
 * Computes a card's size, content area and colours, and paints it, as free functions that share
 * only the constants in the header. size() and contentRect() use the same padding and must change
 * together.
 */
#include "social/scourge/scourge_card.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/theme.h"

namespace ScourgeCard {

namespace {

QColor withAlpha(QColor color, qreal factor) {
  color.setAlphaF(color.alphaF() * factor);
  return color;
}

}  // namespace

QSizeF size(qreal contentHeight, qreal columnWidth) {
  // A negative height counts as 0, so the card is never lower than its padding, 28.
  return {columnWidth, std::max<qreal>(contentHeight, 0) + 2 * kPadding};
}

QRectF contentRect(const QRectF& card) { return card.adjusted(kPadding, kPadding, -kPadding, -kPadding); }

Colors neutral(const QWidget* widget) {
  return {Theme::color(Theme::card, widget), withAlpha(Theme::color(Theme::border, widget), 0.5)};
}

Colors tinted(const QColor& tint) { return {withAlpha(tint, 0.09), withAlpha(tint, 0.35)}; }

void paint(QPainter& painter, const QRectF& card, const Colors& colors) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(card, kRadius, kRadius);
  // The fill goes first, or it would cover the inner half of the outline.
  painter.fillPath(shape, colors.fill);
  // Centred on the outline: half of it lies outside the fill.
  QPen pen(colors.outline, kOutlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setMiterLimit(10);
  painter.strokePath(shape, pen);
  painter.restore();
}

}  // namespace ScourgeCard
