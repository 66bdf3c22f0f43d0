#pragma once
// The frame of the sheets drawn inside the window: the card's rounded
// corners, its background, and the header and footer bands, each with a
// 2-point rule on the edge it shares with the content, in the colours of
// the appearance the sheet is painted in.

#include <QBrush>
#include <QRect>

class QPainter;
class QWidget;

namespace SheetFrame {

// The host draws the sheet's card with this corner; the sheet paints inside it.
inline constexpr qreal kCardRadius = 14;

void paint(QPainter& painter, const QWidget* sheet, const QRect& card, const QBrush& background,
           const QRect& header, const QRect& footer);

}  // namespace SheetFrame
