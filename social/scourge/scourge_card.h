#pragma once
// The card every boxed section of the two fight sheets sits in: the content
// padded 14 points, as wide as its column, on a rounded fill with a thin
// outline. Neutral (the theme's card, its border at half strength) or
// coloured by an accent (the tint at 9 % behind, 35 % around). No shadow, no
// clipping, no state.

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include "app/ui/color_pair.h"

class QPainter;
class QWidget;

namespace ScourgeCard {

inline constexpr qreal kPadding = 14;
inline constexpr qreal kRadius = 12;
inline constexpr qreal kOutlineWidth = 1;

struct Colors {
  QColor fill;
  QColor outline;
};

// The card around content of that height, as wide as the column.
QSizeF size(qreal contentHeight, qreal columnWidth);
// Where the content goes inside the card.
QRectF contentRect(const QRectF& card);

Colors neutral(const QWidget* widget);
// A tint that is itself partly clear keeps its alpha, multiplied.
Colors tinted(const QColor& tint);

void paint(QPainter& painter, const QRectF& card, const Colors& colors);

}  // namespace ScourgeCard
