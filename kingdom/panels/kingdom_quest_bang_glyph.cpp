/*
 * Chooses the mark, measures its box and paints it in three layers: shadow, outline, then fill.
 * The box depends on the font size alone, so callers can lay out around it before they know which
 * mark will be drawn.
 */
#include "kingdom/panels/kingdom_quest_bang_glyph.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include "app/ui/theme.h"

namespace KingdomQuestBangGlyph {

Look look(bool hasNew, std::optional<ColorPair> tint) {
  if (!hasNew) return {QStringLiteral("?"), Theme::primaryBright};
  return {QStringLiteral("!"), tint.value_or(bangGold)};
}

QSizeF size(qreal size) {
  // Measured once per size: badges and markers ask at every frame.
  static QHash<qreal, QSizeF> measured;
  if (const auto found = measured.constFind(size); found != measured.cend()) return *found;
  // The width is that of "?" for both marks, so nothing shifts when "!" gives way to it. The extra
  // 2 leaves one point on each side for the outline.
  const QFontMetricsF metrics(Theme::display(size));
  return *measured.insert(size, {metrics.horizontalAdvance(QStringLiteral("?")) + 2, metrics.height() + 2});
}

void paint(QPainter& painter, const QWidget* widget, const QPointF& centre, qreal size, const Look& look) {
  static constexpr QPointF kOutline[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  const QFont font = Theme::display(size);
  const QSizeF box = KingdomQuestBangGlyph::size(size);
  const QRectF rect(centre.x() - box.width() / 2, centre.y() - box.height() / 2, box.width(), box.height());
  painter.save();
  painter.setFont(font);
  // Later layers cover earlier ones, so the shadow comes first and the coloured glyph last.
  painter.setPen(QColor(0, 0, 0, 115));
  painter.drawText(rect.translated(0, 2), Qt::AlignCenter, look.text);
  painter.setPen(Theme::color(Theme::border, widget));
  // Eight copies, each one point away, form the outline around the final glyph.
  for (const QPointF& offset : kOutline) painter.drawText(rect.translated(offset), Qt::AlignCenter, look.text);
  painter.setPen(Theme::color(look.color, widget));
  painter.drawText(rect, Qt::AlignCenter, look.text);
  painter.restore();
}

}  // namespace KingdomQuestBangGlyph
