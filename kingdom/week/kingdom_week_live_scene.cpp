/*
 * Places the week in view coordinates: fixed points of the map image go through the projection,
 * while sizes follow its scale within limits.
 */
#include "kingdom/week/kingdom_week_live_scene.h"

#include <algorithm>

#include "app/ui/kingdom_map_projection.h"

namespace {

constexpr double kSlotBaseY = 622;
constexpr double kHaloY = 545;
// Half the map's width, a third of its height less a little: above the row.
constexpr QPointF kPlayerPoint{836, 301.12};

}  // namespace

// Index 3 gives 527 + 303 = 830; from index 6 on the result stays 1133.
double KingdomWeekLiveScene::columnX(qsizetype index) { return 527 + 101 * double(std::min<qsizetype>(index, 6)); }

KingdomWeekLiveScene KingdomWeekLiveScene::layout(QSizeF viewSize, qsizetype dayCount,
                                                  std::optional<qsizetype> todayIndex) {
  const KingdomMapProjection projection(viewSize);
  const double s = projection.scale();
  KingdomWeekLiveScene scene;
  // At scale 2 the person would be 120 and is cut to 66; slots have a lower limit only.
  scene.personSize = std::min(std::max(60 * s, 34.0), 66.0);
  scene.slotSize = QSizeF(std::max(150 * s, 56.0), std::max(190 * s, 66.0));
  for (qsizetype i = 0; i < dayCount; ++i) {
    const QPointF base = projection.point({columnX(i), kSlotBaseY});
    // The projected point is the middle of the slot's bottom edge, hence the full height
    // subtracted.
    scene.slotRects.append(QRectF(base.x() - scene.slotSize.width() / 2, base.y() - scene.slotSize.height(),
                              scene.slotSize.width(), scene.slotSize.height()));
  }
  // Without today, halo and player stay unset.
  if (todayIndex) {
    scene.haloCentre = projection.point({columnX(*todayIndex), kHaloY}) - QPointF(0, 0.2 * scene.personSize);
    scene.haloSize = 1.8 * scene.personSize;
    scene.playerCentre = projection.point(kPlayerPoint) - QPointF(0, scene.personSize / 2);
  }
  return scene;
}
