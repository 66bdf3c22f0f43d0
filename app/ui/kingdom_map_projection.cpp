/*
 * Works out the scale and offset once, at construction, so that each later mapping is one
 * multiplication and one addition.
 */
#include "app/ui/kingdom_map_projection.h"

#include <algorithm>
#include <cmath>

KingdomMapProjection::KingdomMapProjection(QSizeF viewSize, QSizeF imageSize)
    : viewSize_(viewSize), imageSize_(imageSize) {
  const double s = std::max(viewSize.width() / imageSize.width(), viewSize.height() / imageSize.height());
  scale_ = std::isfinite(s) && s > 0 ? s : 1;
  offset_ = QPointF((viewSize.width() - imageSize.width() * scale_) * 0.5,
                    (viewSize.height() - imageSize.height() * scale_) * 0.5);
}

QPointF KingdomMapProjection::pointOrOrigin(QPointF imagePoint) const {
  // Written as a negated test, so that a NaN width or height also ends at the origin.
  if (!(viewSize_.width() > 0 && viewSize_.height() > 0)) return QPointF(0, 0);
  return point(imagePoint);
}
