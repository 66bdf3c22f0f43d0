#pragma once
// The card "Autour du feu": its heading, the campfire in a frame 130 high,
// the row of the four places, and the caption that reads the fire. Laid out
// and drawn in one walk of the fight sheets' pen.

#include <QList>
#include <QRectF>

#include "social/scourge/scourge_pen.h"
#include "social/vigil/vigil_sheet_model.h"

namespace VigilCampfireScene {

inline constexpr qreal kFireHeight = 130;
inline constexpr qreal kSpacing = 12;
inline constexpr qreal kPlaceSpacing = 10;

struct Scene {
  VigilSheetModel::Fire fire;
  QList<VigilSheetModel::Place> places;
  bool animated = false;
  qint64 nowMs = 0;  // the animation tick's clock
};

// The places' columns in a row `width` wide.
QList<QRectF> placeColumns(const QRectF& row, qsizetype count);
// The card from `top`; its height.
qreal card(const ScourgePen& pen, qreal top, qreal left, qreal width, const Scene& scene);

}  // namespace VigilCampfireScene
