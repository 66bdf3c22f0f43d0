#pragma once
// The small progress mark of a button whose action is on its way: a faint
// ring and a bright arc turned by the given angle.

#include <QColor>
#include <QRectF>

class QPainter;

namespace BusyMark {

void paint(QPainter& painter, const QRectF& box, const QColor& color, qreal degrees);

}  // namespace BusyMark
