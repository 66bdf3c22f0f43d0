#pragma once
// The rounded cards the parchment's pieces are laid on, in theme colours
// taken at an opacity and resolved for the widget being painted.

#include <QColor>
#include <QRectF>

#include "app/ui/color_pair.h"

class QPainter;
class QWidget;

namespace ForgeParchmentPaint {

QColor faded(ColorPair pair, const QWidget* widget, qreal opacity);
// Fills `rect` rounded by `radius`; strokes its edge 1 pt wide when `stroke`
// is visible.
void card(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke = QColor());

// The parchment's indeterminate progress mark, `size` points square: an
// arc in the dim text colour that turns while it is shown.
QWidget* busyMark(QWidget* parent, int size);

}  // namespace ForgeParchmentPaint
