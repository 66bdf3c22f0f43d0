#pragma once
// Leaves a widget (and what it holds) out of its window's first frame and
// paints it a frame after: a window whose first frame would hold the
// interface longer than it may at once is painted in two turns, with input
// and timers going on between them. The widget is laid out as ever
// meanwhile, so nothing moves when it appears.

class QWidget;

namespace LaterPaint {

// Holds `widget` until a frame after the first paint of `first` (a widget
// of the same window, painted with the first frame), or a quarter of a
// second after either is shown, whichever comes first: a window whose
// first frame is late, or that never paints `first`, is not left without
// it.
void afterFirstFrameOf(QWidget& widget, QWidget& first);

}  // namespace LaterPaint
