/*
 * Paints background, bands and rules in that order under one rounded clip, so the bands' outer
 * corners follow the card, and restores the painter afterwards.
 */
#include "app/ui/sheet_frame.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/theme.h"

namespace SheetFrame {

void paint(QPainter& painter, const QWidget* sheet, const QRect& card, const QBrush& background,
           const QRect& header, const QRect& footer) {
  const auto color = [sheet](ColorPair pair) { return Theme::color(pair, sheet); };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(card), kCardRadius, kCardRadius);
  painter.setClipPath(shape);
  painter.fillRect(card, background);
  painter.fillRect(header, color(Theme::raised));
  painter.fillRect(footer, color(Theme::raised));
  // QRect::bottom() is the last row inside: a header of rows 0 to 49 gets its rule on rows 48 and
  // 49.
  painter.fillRect(QRect(header.left(), header.bottom() - 1, header.width(), 2), color(Theme::border));
  painter.fillRect(QRect(footer.left(), footer.top(), footer.width(), 2), color(Theme::border));
  painter.restore();
}

}  // namespace SheetFrame
