#pragma once
// A text that changes in place, as the screens draw it while it changes:
// its figures roll, the characters that change leaving upwards as the new
// ones come from below, like a counter counting up; or the old text fades
// out as the new one fades in over it.

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace RollingText {

// One character of a rolling text as drawn `progress` of the way from
// `from` to `to`: characters that stay are drawn still; one that changes
// leaves upwards as its successor comes from below. `lift` is in line
// heights, upwards negative.
struct Glyph {
  QString text;
  qsizetype at = 0;  // where it stands in its own text
  bool old = false;  // a character of `from`
  qreal lift = 0;
  qreal opacity = 1;
  bool operator==(const Glyph&) const = default;
};
QList<Glyph> glyphs(const QString& from, const QString& to, qreal progress);

// Both draw in `box`, in the painter's font and pen, at its opacity, with
// `flags` (an alignment); a text too wide for the box is cut with "…".
// The rolling one is cut to the box and, from progress 1 on, is `to` alone.
void drawRolling(QPainter& p, const QRectF& box, int flags, const QString& from, const QString& to,
                 qreal progress);
void drawCrossFade(QPainter& p, const QRectF& box, int flags, const QString& from, const QString& to,
                   qreal progress);

}  // namespace RollingText
