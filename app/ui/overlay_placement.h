#pragma once
// Where the overlays of a window go, in the window's coordinates.

#include <QRect>
#include <QRectF>
#include <QSize>

namespace OverlayPlacement {

// Below the anchor, centred on it; above it when it does not fit below and
// there is more room above; then kept inside the host, `margin` from its
// edges where the host is large enough.
QRect popover(const QRect& anchor, const QSize& content, const QRect& host, int gap = 6, int margin = 8);

// Beside the anchor, after its trailing edge and centred on it vertically;
// before its leading edge when it does not fit after it and there is more
// room there; then kept inside the host as popover() does.
QRect popoverBeside(const QRect& anchor, const QSize& content, const QRect& host, int gap = 6,
                    int margin = 8);

// The rectangle moved, never resized, to lie inside the host, `margin` from
// its edges where the host is large enough; one larger than the host keeps
// to the host's leading or top edge.
QRect keptInside(const QRect& rect, const QRect& host, int margin = 0);
QRectF keptInside(const QRectF& rect, const QRectF& host, qreal margin = 0);

// Centred horizontally, `top` below the host's top edge.
QRect topCentred(const QSize& content, const QRect& host, int top);

// Centred in the host.
QRect centred(const QSize& content, const QRect& host);

// Centred horizontally, `bottom` above the host's bottom edge.
QRect bottomCentred(const QSize& content, const QRect& host, int bottom);

}  // namespace OverlayPlacement
