/*
 * Measures and paints a pill: a tinted tile with a symbol on the left, and a small title above a
 * larger value on its right. The size hint and the painting use the same fonts and constants, so a
 * change to one needs the same change in the other. A new value goes through setValue(), which
 * refreshes the accessible name, the layout and the picture together.
 */
#include "kingdom/ui/kingdom_metric_pill.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"

namespace {

// Replaces the colour's own alpha rather than multiplying it.
QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

}  // namespace

KingdomMetricPill::KingdomMetricPill(QString title, QString value, QString systemImage, ColorPair color,
                                     QWidget* parent)
    : QWidget(parent), title_(std::move(title)), value_(std::move(value)), systemImage_(std::move(systemImage)),
      color_(color) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(title_ + QLatin1Char(' ') + value_);
}

void KingdomMetricPill::setValue(const QString& value) {
  if (value == value_) return;
  value_ = value;
  setAccessibleName(title_ + QLatin1Char(' ') + value_);
  // The hint depends on the value's width, so the layout has to ask for it again before the
  // repaint.
  updateGeometry();
  update();
}

QSize KingdomMetricPill::sizeHint() const {
  const QFontMetricsF titleMetrics(Theme::body(10, true));
  const QFontMetricsF valueMetrics(Theme::num(16));
  const double textWidth =
      std::max(titleMetrics.horizontalAdvance(title_), valueMetrics.horizontalAdvance(value_));
  // One point separates the two lines; paintEvent() adds the same point.
  const double textHeight = titleMetrics.height() + 1 + valueMetrics.height();
  const double height = std::max<double>(kTile, textHeight) + 2 * kPadding;
  // With a text 40 wide the hint is 2 * 10 + 24 + 9 + 40 = 93; rounding up keeps a fractional
  // advance from being cut.
  return QSize(int(std::ceil(2 * kPadding + kTile + kSpacing + textWidth)), int(std::ceil(height)));
}

void KingdomMetricPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-point inset keeps the one-point outline wholly inside the widget.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(card, 8, 8);
  painter.fillPath(shape, withAlpha(Theme::color(Theme::card, this), 0.9));
  painter.setPen(QPen(withAlpha(Theme::color(Theme::border, this), 0.18), 1, Qt::SolidLine, Qt::FlatCap,
                      Qt::MiterJoin));
  painter.drawPath(shape);

  const QColor tint = Theme::color(color_, this);
  const QRectF tile(kPadding, (height() - kTile) / 2.0, kTile, kTile);
  QPainterPath tileShape;
  tileShape.addRoundedRect(tile, 7, 7);
  painter.fillPath(tileShape, withAlpha(tint, 0.16));
  IconCatalogue::paint(painter, tile.adjusted(5.5, 5.5, -5.5, -5.5), systemImage_, tint);

  const QFont titleFont = Theme::body(10, true);
  const QFont valueFont = Theme::num(16);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF valueMetrics(valueFont);
  const double textHeight = titleMetrics.height() + 1 + valueMetrics.height();
  const double left = tile.right() + kSpacing;
  double top = (height() - textHeight) / 2.0;
  painter.setFont(titleFont);
  painter.setPen(Theme::color(Theme::textDim, this));
  // Drawing at a point places the baseline there, so the ascent is added to the line's top.
  painter.drawText(QPointF(left, top + titleMetrics.ascent()), title_);
  top += titleMetrics.height() + 1;
  painter.setFont(valueFont);
  painter.setPen(Theme::color(Theme::text, this));
  painter.drawText(QPointF(left, top + valueMetrics.ascent()), value_);
}
