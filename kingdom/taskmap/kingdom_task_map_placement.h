#pragma once
// Where things stand on the household task map, in points of the map view
// (origin top-left, y down): the six zone buttons at fixed fractions of the
// view, each member near the anchor of their zone, pushed off the buttons
// and spread apart.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "kingdom/taskmap/kingdom_task_map_model.h"

namespace KingdomTaskMapPlacement {

inline constexpr double kExclusionMargin = 46;
inline constexpr double kEdgeMargin = 42;
inline constexpr double kSpriteLift = 34;
inline constexpr double kMinimumDistance = 78;

// The zone; an unknown raw value stands as the board.
KingdomTaskZone zoneOf(const QString& zoneID);

QRectF zoneFrame(KingdomTaskZone zone, const QSizeF& size);
// Every zone's frame grown by the margin, in zone order.
QList<QRectF> zoneButtonExclusionRects(const QSizeF& size);
// The member's starting point: the zone's anchor, the slot of `index`
// modulo 6, lifted, kept the edge margin off the view's sides.
QPointF personPoint(const KingdomTaskProfile& profile, int index, const QSizeF& size);
// The view inside its edge margin (empty, never negative, when too small).
QRectF bounds(const QSizeF& size);
// Each member's sprite centre by profile id: pushed off the buttons, spread
// apart, pushed off again. Of two profiles sharing an id the first stands.
QHash<QString, QPointF> spacedProfilePoints(const QList<KingdomTaskProfile>& profiles, const QSizeF& size);

// Where a scope panel of the zone is centred: a fraction of the width by
// zone, 0.58 of the height.
QPointF panelCenter(const QString& zoneID, const QSizeF& size);

}  // namespace KingdomTaskMapPlacement
