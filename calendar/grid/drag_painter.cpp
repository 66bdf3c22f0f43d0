/*
 * Paints the grip, shadow and ghost of a drag from rectangles it is given, keeping no state
 * between calls. Colours come from the caller, except the black of the shadow and the theme's text
 * colour on the ghost's label. The painter is not saved or restored here, so the ghost leaves its
 * own pen, brush and font set on return.
 */
#include "calendar/grid/drag_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/theme.h"

namespace {

// Multiplies the colour's own alpha rather than replacing it, so a colour that is already
// translucent becomes fainter still.
QColor withAlpha(QColor c, double a) {
  c.setAlphaF(float(c.alphaF() * a));
  return c;
}

}  // namespace

namespace DragPainter {

void paintGrip(QPainter& p, const QRectF& block, const QColor& rarity, bool resizing) {
  paintGripIn(p, GridDrag::gripRect(block), rarity, resizing);
}

void paintGripIn(QPainter& p, const QRectF& grip, const QColor& rarity, bool resizing) {
  QPainterPath capsule;
  capsule.addRoundedRect(grip, grip.height() / 2, grip.height() / 2);
  p.fillPath(capsule, withAlpha(rarity, 0.7 * (resizing ? 1 : 0.35)));
}

void paintLiftShadow(QPainter& p, const QRectF& block) {
  // A few widening layers stand in for a blur of 11 points, 6 points down.
  // The block's tint is see-through: the shadow stays outside it.
  QPainterPath card;
  card.addRoundedRect(block, 7, 7);
  const QRectF base = block.translated(0, 6);
  // The layers grow by 2.5, 5, 7.5 and 10 points while their alpha falls from 18 to 9. They
  // overlap, so the shadow is darkest close to the block. With the 6-point drop the widest reaches
  // 16 points below the block and 4 above it.
  for (int i = 0; i < 4; ++i) {
    const double grow = 2.5 * (i + 1);
    QPainterPath layer;
    layer.addRoundedRect(base.adjusted(-grow, -grow, grow, grow), 7 + grow, 7 + grow);
    p.fillPath(layer.subtracted(card), QColor(0, 0, 0, 18 - 3 * i));
  }
}

void paintGhost(QPainter& p, const GridDrag::Ghost& ghost, const QColor& accent, const QWidget* on) {
  const QRectF& frame = ghost.frame;
  QPainterPath shape;
  shape.addRoundedRect(frame, 7, 7);
  p.fillPath(shape, withAlpha(accent, 0.15));
  // The border sits inside the shape.
  QPen dashed(withAlpha(accent, 0.9), 2);
  // Dash lengths are counted in pen widths, hence the division by 2: a change of the pen's width
  // must change both divisors.
  dashed.setDashPattern({5.0 / 2, 3.0 / 2});
  p.setPen(dashed);
  p.setBrush(Qt::NoBrush);
  // A stroke is centred on its path, so insetting by half the 2-point pen puts its outer edge on
  // the frame. The radius shrinks by the same point, from 7 to 6.
  p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 6, 6);

  const QFont font = Theme::body(9, true);
  const QFontMetricsF metrics(font);
  const QRectF capsule(frame.x() + 1, frame.y() + 4, metrics.horizontalAdvance(ghost.label) + 10,
                       metrics.height() + 2);
  QPainterPath pill;
  pill.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
  p.fillPath(pill, accent);
  p.setFont(font);
  p.setPen(Theme::color(Theme::onAccentText, on));
  p.drawText(capsule, Qt::AlignCenter, ghost.label);
}

}  // namespace DragPainter
