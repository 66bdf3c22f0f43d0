#include "calendar/forge/forge_panel_placement.h"

#include <algorithm>

namespace ForgePanelPlacement {

QPointF origin(const QRectF& available) {
  qreal x = available.center().x() - columnCentre;
  x = std::min(x, available.right() - panelSize.width() - margin);
  // The left margin comes last and wins on a screen narrower than the panel.
  x = std::max(x, available.left() + margin);
  qreal top = available.top() + 0.25 * available.height();
  top = std::min(top, available.bottom() - margin - panelSize.height());
  top = std::max(top, available.top());
  return {x, top};
}

}  // namespace ForgePanelPlacement
