#pragma once
// How the drag looks on the time grid: the resize grip every block carries,
// the raised shadow of a block being moved, and the dashed ghost that shows
// where it will land. Geometry comes from the drag model; this only paints.

#include <QColor>
#include <QRectF>

#include "calendar/grid/drag_model.h"

class QPainter;
class QWidget;

namespace DragPainter {

// The grip capsule along the block's bottom edge in the rarity colour: faint
// at rest, full while this block is being resized.
void paintGrip(QPainter& p, const QRectF& block, const QColor& rarity, bool resizing);
// The same capsule filling `grip`, the block's gripRect.
void paintGripIn(QPainter& p, const QRectF& grip, const QColor& rarity, bool resizing);

// A soft shadow under a block lifted by a move.
void paintLiftShadow(QPainter& p, const QRectF& block);

// The ghost in the accent colour, with its start time on a capsule.
void paintGhost(QPainter& p, const GridDrag::Ghost& ghost, const QColor& accent, const QWidget* on);

}  // namespace DragPainter
