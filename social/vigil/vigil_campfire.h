#pragma once
// The vigil's campfire: its picture grown with the fire's level, grey and
// faded while it only smoulders, and, when motion is allowed and the fire
// burns, breathing a little, at most eight frames a second.

#include <QRectF>

#include "social/vigil/vigil_sheet_model.h"

class QPainter;

namespace VigilCampfire {

inline constexpr qint64 kFrameMs = 125;

// The breathing factor at a time of the animation tick's clock, held for a
// whole frame: 1 + 0.02 sin(3t), t in seconds.
qreal breath(qint64 nowMs);
// The animation's frame at that time: the picture changes only between two.
qint64 frame(qint64 nowMs);

// The fire standing on the bottom centre of `frame`, scaled about it.
void paint(QPainter& painter, const QRectF& frame, const VigilSheetModel::Fire& fire, bool animated,
           qint64 nowMs);

}  // namespace VigilCampfire
