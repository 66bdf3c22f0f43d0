/*
 * Moves a point out of forbidden rectangles by repeated short pushes. Each round finds the first
 * rectangle holding the point, tries a spot just past each of its four sides, and continues from
 * the best one. Containment and clamping both normalize their rectangle first, so a negative width
 * or height is accepted.
 */
#include "rules/kingdom/kingdom_map_placement.h"

#include <algorithm>
#include <array>

namespace KingdomMapPlacement {

namespace {

// Bounds the work when overlapping rectangles keep pushing the point from one to another.
constexpr int kRounds = 4;

// The result points into the caller's list, so it is valid only while that list is unchanged.
const QRectF* firstHolding(const QList<QRectF>& exclusions, const QPointF& point) {
  for (const QRectF& rect : exclusions) {
    if (contains(rect, point)) return &rect;
  }
  return nullptr;
}

// Enough for comparing distances, with no square root needed.
double squaredDistance(const QPointF& a, const QPointF& b) {
  const double dx = a.x() - b.x();
  const double dy = a.y() - b.y();
  return dx * dx + dy * dy;
}

}  // namespace

bool contains(const QRectF& rect, const QPointF& point) {
  const QRectF r = rect.normalized();
  return r.left() <= point.x() && point.x() < r.right() && r.top() <= point.y() && point.y() < r.bottom();
}

QPointF clamped(const QPointF& point, const QRectF& bounds) {
  const QRectF r = bounds.normalized();
  return {std::min(std::max(point.x(), r.left()), r.right()), std::min(std::max(point.y(), r.top()), r.bottom())};
}

QPointF pointOutside(const QPointF& point, const QList<QRectF>& exclusions, const QRectF& inside) {
  QPointF current = clamped(point, inside);
  for (int round = 0; round < kRounds; ++round) {
    const QRectF* holder = firstHolding(exclusions, current);
    if (holder == nullptr) return current;
    const QRectF x = holder->normalized();
    const std::array<QPointF, 4> candidates = {
        clamped({x.left() - 1, current.y()}, inside),
        clamped({x.right() + 1, current.y()}, inside),
        clamped({current.x(), x.top() - 1}, inside),
        clamped({current.x(), x.bottom() + 1}, inside),
    };
    // In the tests (408, 214) has no free candidate at first and moves to (408, 311), the nearest;
    // the next round finds (408, 511) free.
    const bool anyFree = std::any_of(candidates.begin(), candidates.end(), [&](const QPointF& c) {
      return firstHolding(exclusions, c) == nullptr;
    });
    const QPointF* best = nullptr;
    for (const QPointF& candidate : candidates) {
      if (anyFree && firstHolding(exclusions, candidate) != nullptr) continue;
      // Distance is measured from the point first asked for, not the current one, so later rounds
      // still favour staying near it.
      if (best == nullptr || squaredDistance(candidate, point) < squaredDistance(*best, point)) best = &candidate;
    }
    // Never null: either a free candidate was kept or none was skipped.
    current = *best;
  }
  return current;
}

}  // namespace KingdomMapPlacement
