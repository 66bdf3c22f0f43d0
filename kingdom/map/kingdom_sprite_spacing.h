#pragma once
// Spreads sprites apart so that no two stand closer than a minimum distance,
// each kept inside a rectangle. Deterministic: the same input always gives
// the same output, so sprites never jump between redraws.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

struct KingdomSpritePlacement {
  QString id;  // fixes the sprite's turn in the spreading
  QPointF point;

  bool operator==(const KingdomSpritePlacement& other) const {
    return id == other.id && point.x() == other.point.x() && point.y() == other.point.y();
  }
};

namespace KingdomSpriteSpacing {

// The placements in input order, only their points moved. Fewer than two
// placements, a distance not above 0 (NaN included) or an empty rectangle
// give the input back as it is, unclamped. Otherwise each point is clamped
// into the rectangle, then at most 32 passes push every pair closer than
// the distance apart, half the overlap each, pairs taken in id order (code
// point order of the canonical forms; equal ids in input order). Points that
// coincide part along a golden-angle direction fixed by their pair.
QList<KingdomSpritePlacement> resolve(const QList<KingdomSpritePlacement>& placements, double minimumDistance,
                                      const QRectF& inside);

inline constexpr int kMaxPasses = 32;

struct Spread {
  QList<KingdomSpritePlacement> placements;
  int passes = 0;  // the passes run; 0 when the input came back as it was
};

// resolve, stopped after `passLimit` passes at the most, with the number of
// passes it ran.
Spread spread(const QList<KingdomSpritePlacement>& placements, double minimumDistance, const QRectF& inside,
              int passLimit = kMaxPasses);

}  // namespace KingdomSpriteSpacing
