/*
 * Turns the day's board into a small description of what to show, then measures and draws that
 * description. The choices are made in one place from the board alone, so the measuring and
 * painting code never looks at the board. Measuring and painting share the same chip size, which
 * keeps the drawn counter centred within the size callers are told. Colours stay light and dark
 * pairs until painting, where the widget resolves them.
 */
#include "kingdom/panels/world_quests_mini_indicator.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/panels/kingdom_quest_bang_glyph.h"
#include "kingdom/panels/world_quests_palette.h"

namespace WorldQuestsMiniIndicator {

namespace {

constexpr qreal kBangSize = 20;
constexpr qreal kSymbolSize = 11;

}  // namespace

Look look(const WorldQuests::DailyBoard& board) {
  const bool allDone = board.allCompleted();
  Look l;
  l.showsBang = !allDone;
  l.count = QStringLiteral("%1/%2").arg(board.completedCount()).arg(board.objectives.size());
  l.countColor = allDone ? Theme::amber : WorldQuestsPalette::cyan;
  // The chest follows the credit and not the count: a board that is all done but not yet credited
  // shows an amber count beside a dim cyan chest.
  l.chestSymbol = board.chestCredited ? QStringLiteral("gift.fill") : QStringLiteral("shippingbox.fill");
  l.chestColor = board.chestCredited ? Theme::amber : WorldQuestsPalette::cyanDim;
  l.bobs = !allDone;
  return l;
}

namespace {

QSizeF chipSize(const Look& look) {
  const QFontMetricsF metrics(Theme::num(12));
  // The 12 is a padding of 6 on each side and the 3 is the gap before the chest; a text 20 wide
  // gives 20 + 3 + 11 + 12 = 46. The painter places its parts with the same 6 and 3, so these
  // numbers must change together.
  return {metrics.horizontalAdvance(look.count) + 3 + kSymbolSize + 12, std::max(metrics.height(), kSymbolSize) + 6};
}

}  // namespace

QSizeF size(const Look& look) {
  const QSizeF chip = chipSize(look);
  if (!look.showsBang) return chip;
  const QSizeF bang = KingdomQuestBangGlyph::size(kBangSize);
  return {bang.width() + 4 + chip.width(), std::max(bang.height(), chip.height())};
}

void paint(QPainter& painter, const QWidget* widget, const QPointF& centre, const Look& look) {
  const QSizeF whole = size(look);
  // From here x is the left edge of the next part to draw: the bang first, if shown, then the chip
  // after a gap of 4, the same gap that size() counts.
  qreal x = centre.x() - whole.width() / 2;
  if (look.showsBang) {
    const QSizeF bang = KingdomQuestBangGlyph::size(kBangSize);
    KingdomQuestBangGlyph::paint(painter, widget, QPointF(x + bang.width() / 2, centre.y()), kBangSize,
                                 KingdomQuestBangGlyph::look(true, WorldQuestsPalette::cyan));
    x += bang.width() + 4;
  }
  const QSizeF chip = chipSize(look);
  const QRectF rect(x, centre.y() - chip.height() / 2, chip.width(), chip.height());
  QPainterPath shape;
  shape.addRoundedRect(rect, 7, 7);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The shadow lies one unit lower and is drawn first, so the chip's fill covers all but its lower
  // edge. An alpha of 89 out of 255 is about 35 %.
  painter.fillPath(shape.translated(0, 1), QColor(0, 0, 0, 89));
  QColor fill = Theme::color(Theme::card, widget);
  fill.setAlphaF(0.92);
  painter.fillPath(shape, fill);
  QColor stroke = Theme::color(Theme::border, widget);
  stroke.setAlphaF(0.5);
  painter.setPen(QPen(stroke, 1));
  // Only the outline: a brush the caller left set would darken the chip.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
  const QFont font = Theme::num(12);
  // Measured with the same font as in chipSize(); another font would put the chest off its right
  // padding.
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(look.count);
  painter.setFont(font);
  painter.setPen(Theme::color(look.countColor, widget));
  painter.drawText(QRectF(rect.left() + 6, rect.top(), textWidth, rect.height()), Qt::AlignCenter, look.count);
  IconCatalogue::paint(painter,
                       QRectF(rect.left() + 6 + textWidth + 3, rect.center().y() - kSymbolSize / 2, kSymbolSize,
                              kSymbolSize),
                       look.chestSymbol, Theme::color(look.chestColor, widget));
  painter.restore();
}

}  // namespace WorldQuestsMiniIndicator
