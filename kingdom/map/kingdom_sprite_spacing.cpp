/*
 * Relaxes crowded points by repeated pairwise pushes. spread clamps the points, sorts indices by
 * normalised id, then runs passes in which each push is seen at once by the pairs after it;
 * resolve is the same with the default limit. Because the result depends on the order of pairs,
 * the sort is what makes it repeatable.
 */
#include "kingdom/map/kingdom_sprite_spacing.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "rules/core/text.h"

namespace KingdomSpriteSpacing {

namespace {

// Below this distance the line between two points is too short to give a useful direction.
constexpr double kCoincident = 0.5;
constexpr double kShare = 0.5;
constexpr double kGoldenAngle = 2.399963;

QPointF clamped(QPointF p, const QRectF& r) {
  return {std::min(std::max(p.x(), r.left()), r.right()), std::min(std::max(p.y(), r.top()), r.bottom())};
}

}  // namespace

QList<KingdomSpritePlacement> resolve(const QList<KingdomSpritePlacement>& placements, double minimumDistance,
                                      const QRectF& inside) {
  return spread(placements, minimumDistance, inside).placements;
}

Spread spread(const QList<KingdomSpritePlacement>& placements, double minimumDistance, const QRectF& inside,
              int passLimit) {
  const double d = minimumDistance;
  // A rectangle of negative size covers the same points as its mirror.
  const QRectF r = inside.normalized();
  // Written as !(d > 0) so that NaN also leaves here.
  if (placements.size() < 2 || !(d > 0) || r.width() == 0 || r.height() == 0) return {placements, 0};

  QList<KingdomSpritePlacement> work = placements;
  for (KingdomSpritePlacement& placement : work) placement.point = clamped(placement.point, r);

  const qsizetype n = work.size();
  QStringList ids;
  ids.reserve(n);
  for (const KingdomSpritePlacement& placement : work) ids.append(Text::nfc(placement.id));
  std::vector<qsizetype> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&ids](qsizetype a, qsizetype b) { return Text::scalarLess(ids.at(a), ids.at(b)); });

  // The items stay in input order; only the index list is sorted.
  KingdomSpritePlacement* items = work.data();
  int passes = 0;
  while (passes < passLimit) {
    ++passes;
    bool moved = false;
    for (qsizetype i = 0; i < n; ++i) {
      for (qsizetype j = i + 1; j < n; ++j) {
        QPointF& a = items[order[size_t(i)]].point;
        QPointF& b = items[order[size_t(j)]].point;
        double dx = b.x() - a.x();
        double dy = b.y() - a.y();
        // The distance is never below either side: far pairs skip the root.
        if (std::abs(dx) >= d || std::abs(dy) >= d) continue;
        double dist = std::hypot(dx, dy);
        if (!(dist < d)) continue;
        if (dist < kCoincident) {
          // The first pair, i = 0 and j = 1, gets 31 · 1 + 1 = 32 golden angles.
          const double theta = double(31 * (i + 1) + (j - i)) * kGoldenAngle;
          dx = std::cos(theta);
          dy = std::sin(theta);
          // The cosine and sine form a unit vector, so its length is 1; at d = 46 each point then
          // moves 22.5.
          dist = 1;
        }
        const double push = (d - dist) * kShare;
        const double ux = dx / dist;
        const double uy = dy / dist;
        // Clamping can swallow part of a push, leaving the pair for a later pass.
        a = clamped(QPointF(a.x() - ux * push, a.y() - uy * push), r);
        b = clamped(QPointF(b.x() + ux * push, b.y() + uy * push), r);
        moved = true;
      }
    }
    // The pass that finds nothing to push is counted too, so points already far apart report 1.
    if (!moved) break;
  }
  return {work, passes};
}

}  // namespace KingdomSpriteSpacing
