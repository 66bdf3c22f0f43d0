#pragma once
// The painted pieces the kingdom calendar screens share: a rounded plate
// filled and outlined, a capsule badge with a number, and a banner chip (a
// symbol and a bold text on the raised card colour).

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace KingdomWeekPaint {

// The colour at `alpha` opacity, whatever it had.
QColor faded(QColor color, qreal alpha);

void plate(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke,
           qreal strokeWidth);
// A 16-point capsule of amber holding the text in the number face.
void badge(QPainter& painter, const QRectF& rect, const QString& text, const QWidget* widget);
// The width of a banner chip with this symbol (may be empty) and text.
qreal chipWidth(const QString& text, bool hasSymbol);
void chip(QPainter& painter, const QRectF& rect, const QString& symbol, const QString& text, const QColor& foreground,
          const QWidget* widget);

}  // namespace KingdomWeekPaint
