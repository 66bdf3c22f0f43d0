#pragma once
// The "!" over a board or a giver while an offer is new, "?" once all are
// seen, outlined one point all round in the border colour.

#include <QPointF>
#include <QString>
#include <optional>

#include "app/ui/color_pair.h"

class QPainter;
class QWidget;

namespace KingdomQuestBangGlyph {

inline constexpr ColorPair bangGold{0xF5C534, 0xFFD85C};

struct Look {
  QString text;
  ColorPair color;
  bool operator==(const Look&) const = default;
};

// "!" in the tint (else gold) while something is new; "?" in the bright
// primary otherwise, whatever the tint.
Look look(bool hasNew, std::optional<ColorPair> tint = std::nullopt);

// The glyph's box at `size` (the display font's size).
QSizeF size(qreal size);
// Draws the glyph centred on `centre`, colours resolved for `widget`.
void paint(QPainter& painter, const QWidget* widget, const QPointF& centre, qreal size, const Look& look);

}  // namespace KingdomQuestBangGlyph
