/*
 * Draws a full ring at 30 % of the colour's opacity, then a round-capped arc over it, 110 degrees
 * long, that starts at twelve o'clock for 0 and moves clockwise as the angle grows.
 */
#include "calendar/card/busy_mark.h"

#include <QPainter>

namespace BusyMark {

void paint(QPainter& painter, const QRectF& box, const QColor& color, qreal degrees) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal side = qMin(box.width(), box.height());
  const qreal pen = qMax<qreal>(1.5, side / 7);
  // Inset by half the pen so the stroke stays in the box: a side of 14 gives a pen of 2 and a ring
  // of 12.
  const QRectF ring(box.center().x() - side / 2 + pen / 2, box.center().y() - side / 2 + pen / 2, side - pen,
                    side - pen);
  QColor track = color;
  track.setAlphaF(color.alphaF() * 0.3);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(track, pen));
  painter.drawEllipse(ring);
  painter.setPen(QPen(color, pen, Qt::SolidLine, Qt::RoundCap));
  // Qt's angles run counter-clockwise from three o'clock, in sixteenths.
  painter.drawArc(ring, int((90 - degrees) * 16), -110 * 16);
  painter.restore();
}

}  // namespace BusyMark
