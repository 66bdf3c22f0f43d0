/*
 * Turns the bridge's rectangle in image points into the place where an invisible widget takes
 * clicks. place() passes the stored rectangle to shownRect(), which maps it through viewRect() and
 * then moves it inside the viewport. The rectangle functions are static and keep no state, so
 * other code can work out the same position without the widget.
 */
#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"

#include "app/ui/kingdom_map_projection.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_placement.h"
#include "kingdom/map/kingdom_map_view_model.h"

QRectF KingdomWorldBossBridgeHotspot::viewRect(const QRectF& imageRect, const QSizeF& viewportSize) {
  // The comparison is negated as a whole so that a NaN size, for which each test is false, also
  // takes this branch.
  if (!(viewportSize.width() > 0 && viewportSize.height() > 0)) return QRectF(QPointF(0, 0), imageRect.size());
  const KingdomMapProjection projection(viewportSize);
  return QRectF(projection.point(imageRect.topLeft()),
                QSizeF(projection.length(imageRect.width()), projection.length(imageRect.height())));
}

QRectF KingdomWorldBossBridgeHotspot::shownRect(const QRectF& imageRect, const QSizeF& viewportSize) {
  const QRectF bridge = viewRect(imageRect, viewportSize);
  if (!(viewportSize.width() > 0 && viewportSize.height() > 0)) return bridge;
  // At 1000 × 941 the mapped bridge starts at x = 1004, past the right edge; it is moved to 726,
  // its size unchanged.
  return OverlayPlacement::keptInside(bridge, QRectF(QPointF(0, 0), viewportSize), KingdomMapViewModel::kViewMargin);
}

bool KingdomWorldBossBridgeHotspot::isShown(const std::optional<WorldBossBoard>& board) {
  if (!board || board->boss.status == QStringLiteral("slain")) return false;
  qint64 left = 0;
  // An hp and a dealt amount whose difference does not fit in 64 bits count as no living boss.
  if (__builtin_sub_overflow(board->boss.hp, board->boss.dealt, &left)) return false;
  return left >= 1;
}

KingdomWorldBossBridgeHotspot::KingdomWorldBossBridgeHotspot(std::function<void()> action,
                                                             std::function<void(bool)> onHoverChanged,
                                                             QRectF imageRect, QWidget* map)
    : HotSpot(QStringLiteral("kingdom-world-boss-bridge"), map), imageRect_(imageRect) {
  onClick = std::move(action);
  onHover = std::move(onHoverChanged);
  setAccessibleName(localized("Le Fléau"));
  // No stock tooltip: the hover label above the bridge says where it leads,
  // and one would show beside it.
  setAccessibleDescription(localized("Ouvrir la carte du Fléau"));
  setCursor(Qt::PointingHandCursor);
}

void KingdomWorldBossBridgeHotspot::place(const QSizeF& viewportSize) {
  // Rounds outwards to whole pixels, so a fractional top such as 509.5 loses no part of the area.
  setGeometry(shownRect(imageRect_, viewportSize).toAlignedRect());
}

void KingdomWorldBossBridgeHotspot::setRaisesBanner(bool raisesBanner) {
  const QString action = raisesBanner ? localized("Hisser sa bannière") : localized("Ouvrir la carte du Fléau");
  setAccessibleDescription(action);
}
