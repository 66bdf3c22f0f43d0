#pragma once
// A colour on its way to another, for a look that turns while it moves, and
// a colour fading out.

#include <QColor>

// The colour `share` of the way from `from` to `to` (clamped to 0…1), each
// channel and the alpha mixed alike.
QColor mixedColor(const QColor& from, const QColor& to, double share);

// `color` with its alpha multiplied by `opacity`, for a part drawn fading.
QColor fadedColor(QColor color, double opacity);
