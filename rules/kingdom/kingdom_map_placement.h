#pragma once
// Keeps a figure of a zone map off the map's own buttons: a point is pushed
// out of the rectangles it must avoid, staying inside the map's bounds.

#include <QList>
#include <QPointF>
#include <QRectF>

namespace KingdomMapPlacement {

// Inside a rectangle means minX <= x < maxX and minY <= y < maxY: the far
// edges belong to the neighbour.
bool contains(const QRectF& rect, const QPointF& point);
// x then y raised to the minimum, then lowered to the maximum.
QPointF clamped(const QPointF& point, const QRectF& bounds);

// The point clamped into `inside`, then up to four rounds: in the first
// exclusion (in order) that holds it, four candidates 1 point beyond its
// edges (left, right, above, below, each clamped), the free ones (all four
// when none is free), the one nearest the given point (the earlier on a
// tie). After the fourth round the point stands even if still excluded.
QPointF pointOutside(const QPointF& point, const QList<QRectF>& exclusions, const QRectF& inside);

}  // namespace KingdomMapPlacement
