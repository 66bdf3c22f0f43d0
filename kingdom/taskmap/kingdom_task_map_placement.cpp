/*
 * Computes positions on the task map from a zone and the view's size, without keeping any state.
 * The zone table holds fractions that scale with the view, while slots, lift and margins are in
 * points and stay the same at any size. spacedProfilePoints ties the parts together: it starts
 * from personPoint, pushes each member off the zone buttons, spreads them and pushes them off once
 * more.
 */
#include "kingdom/taskmap/kingdom_task_map_placement.h"

#include <algorithm>

#include "kingdom/map/kingdom_sprite_spacing.h"
#include "rules/kingdom/kingdom_map_placement.h"

namespace KingdomTaskMapPlacement {

namespace {

// The frame is x, y, width and height; the anchor is where members of the zone gather before slot
// and lift are applied.
struct ZoneGeometry {
  QRectF frame;    // fractions of the view
  QPointF anchor;  // fractions of the view
  double panelX;   // fraction of the width
};

ZoneGeometry geometry(KingdomTaskZone zone) {
  switch (zone) {
    case KingdomTaskZone::home:
      return {{0.09, 0.09, 0.27, 0.30}, {0.22, 0.38}, 0.36};
    case KingdomTaskZone::errands:
      return {{0.35, 0.10, 0.23, 0.23}, {0.43, 0.31}, 0.50};
    case KingdomTaskZone::admin:
      return {{0.63, 0.12, 0.26, 0.30}, {0.72, 0.38}, 0.62};
    case KingdomTaskZone::routine:
      return {{0.08, 0.50, 0.27, 0.28}, {0.24, 0.69}, 0.36};
    case KingdomTaskZone::focus:
      return {{0.63, 0.54, 0.29, 0.27}, {0.72, 0.75}, 0.62};
    case KingdomTaskZone::board:
      // The board leaves the switch for the return below, which also covers a value outside the
      // enumeration.
      break;
  }
  return {{0.41, 0.38, 0.20, 0.20}, {0.50, 0.58}, 0.50};
}

// Offsets from the anchor in points. The seventh member starts at the first slot again.
constexpr QPointF kSlots[6] = {{-22, 0}, {22, 4}, {0, 18}, {-36, 16}, {36, 18}, {8, -12}};

// Raised to the margin first, then lowered to the far margin: a view
// narrower than both margins gives the far one.
double keptOffEdges(double value, double extent) {
  // With an extent of 80, a value of 10 is raised to 42 and then lowered to 38. std::clamp can't
  // replace this, as its lower limit may not exceed the upper one.
  if (value <= kEdgeMargin) value = kEdgeMargin;
  return std::min(value, extent - kEdgeMargin);
}

}  // namespace

KingdomTaskZone zoneOf(const QString& zoneID) {
  return fromString<KingdomTaskZone>(zoneID).value_or(KingdomTaskZone::board);
}

QRectF zoneFrame(KingdomTaskZone zone, const QSizeF& size) {
  const QRectF f = geometry(zone).frame;
  const double w = size.width();
  const double h = size.height();
  return {f.x() * w, f.y() * h, f.width() * w, f.height() * h};
}

QList<QRectF> zoneButtonExclusionRects(const QSizeF& size) {
  QList<QRectF> rects;
  for (const KingdomTaskZone zone : allCases<KingdomTaskZone>()) {
    rects.append(zoneFrame(zone, size).adjusted(-kExclusionMargin, -kExclusionMargin, kExclusionMargin,
                                                kExclusionMargin));
  }
  return rects;
}

QPointF personPoint(const KingdomTaskProfile& profile, int index, const QSizeF& size) {
  const QPointF anchor = geometry(zoneOf(profile.zoneID)).anchor;
  // A negative index counts as 0, since a negative remainder would read outside the array.
  const QPointF slot = kSlots[std::max(index, 0) % 6];
  // Home, index 0, in a 1000 by 800 view: x is 220 - 22 = 198 and y is 304 + 0 - 34 = 270.
  return {keptOffEdges(size.width() * anchor.x() + slot.x(), size.width()),
          keptOffEdges(size.height() * anchor.y() + slot.y() - kSpriteLift, size.height())};
}

QRectF bounds(const QSizeF& size) {
  return {kEdgeMargin, kEdgeMargin, std::max(size.width() - 2 * kEdgeMargin, 0.0),
          std::max(size.height() - 2 * kEdgeMargin, 0.0)};
}

QHash<QString, QPointF> spacedProfilePoints(const QList<KingdomTaskProfile>& profiles, const QSizeF& size) {
  const QRectF inside = bounds(size);
  const QList<QRectF> exclusions = zoneButtonExclusionRects(size);
  QList<KingdomSpritePlacement> placements;
  placements.reserve(profiles.size());
  for (int i = 0; i < profiles.size(); ++i) {
    // The slot comes from the position in the whole list, not within the zone, so reordering the
    // profiles moves their starting points.
    placements.append({profiles[i].id,
                       KingdomMapPlacement::pointOutside(personPoint(profiles[i], i, size), exclusions, inside)});
  }
  QHash<QString, QPointF> points;
  // Spreading can move a member back onto a button, hence the second push. It comes last, so
  // keeping off the buttons takes precedence over the minimum distance.
  for (const KingdomSpritePlacement& placement : KingdomSpriteSpacing::resolve(placements, kMinimumDistance, inside)) {
    if (points.contains(placement.id)) continue;
    points.insert(placement.id, KingdomMapPlacement::pointOutside(placement.point, exclusions, inside));
  }
  return points;
}

QPointF panelCenter(const QString& zoneID, const QSizeF& size) {
  return {size.width() * geometry(zoneOf(zoneID)).panelX, size.height() * 0.58};
}

}  // namespace KingdomTaskMapPlacement
