#pragma once
// Leaves a widget (and what it holds) out of its window's first frame and
// paints it a frame after: a window whose first frame would hold the
// interface longer than it may at once is painted in two turns, with input
// and timers going on between them. The widget is laid out as ever
// meanwhile, so nothing moves when it appears.

#include <functional>

class QWidget;

namespace LaterPaint {

// Holds `widget` until a frame after the first paint of `first` (a widget
// of the same window, painted with the first frame), or a quarter of a
// second after either is shown, whichever comes first: a window whose
// first frame is late, or that never paints `first`, is not left without
// it.
void afterFirstFrameOf(QWidget& widget, QWidget& first);

// The same, counting only a paint of `first` or of a widget inside it made
// once `ready` holds: the held widget then does not take the interface
// thread, nor a core, from what those frames wait for (a page's content
// read and drawn off the interface thread).
void afterFirstFrameOf(QWidget& widget, QWidget& first, std::function<bool()> ready);

}  // namespace LaterPaint
