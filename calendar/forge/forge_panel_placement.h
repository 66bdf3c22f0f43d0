#pragma once
// Where the forge panel opens on a screen: its main column centred on the
// available area, a quarter of the way down, never off the screen's top.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace ForgePanelPlacement {

// The panel's content; the forge draws inside it and leaves the rest clear.
inline constexpr QSizeF panelSize{672, 700};
// Half the main column plus the padding: the column, not the panel, is
// centred, so the day pane reaches to the right of centre.
inline constexpr qreal columnCentre = 215;
inline constexpr qreal margin = 12;

// The panel's top-left corner over the available area of the screen under
// the pointer, in top-left coordinates. The bottom margin lifts the panel
// only until its top meets the area's top: below that the field itself would
// leave the screen, while only the panel's transparent remainder hangs below.
QPointF origin(const QRectF& available);

}  // namespace ForgePanelPlacement
