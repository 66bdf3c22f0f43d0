/*
 * Measures and paints the title row, card and progress bar that the guild panels share. Title
 * measuring and painting use the same font and the same geometry function, so the reserved space
 * matches what is drawn. Pen, font and render hint changes are enclosed in save and restore,
 * leaving the caller's painter state as it was.
 */
#include "social/guild/guild_panel_chrome.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"

namespace GuildPanelChrome {
namespace {

QFont titleFont() {
  QFont font = Theme::display(12);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
  return font;
}

}  // namespace

// Scales the alpha the colour already has: 0.5 at opacity 0.3 becomes 0.15, not 0.3.
QColor faded(QColor color, double opacity) {
  color.setAlphaF(float(color.alphaF() * opacity));
  return color;
}

double titleHeight() { return std::max(kSpriteSize, QFontMetricsF(titleFont()).height()); }

TitleGeometry titleGeometry(const QRectF& row, const QString& title) {
  const double h = row.height();
  // Measured in upper case because that is how it is painted; the width of the title as given
  // could cut it short.
  const double textWidth = QFontMetricsF(titleFont()).horizontalAdvance(title.toUpper());
  TitleGeometry g;
  g.sprite = QRectF(row.left(), row.top() + (h - kSpriteSize) / 2, kSpriteSize, kSpriteSize);
  g.text = QRectF(g.sprite.right() + kTitleSpacing, row.top(), textWidth, h);
  const double ruleLeft = g.text.right() + kTitleSpacing;
  // With the row ending at 200 and the text at 150, the rule starts at 157 and is 43 wide. If the
  // text ends at 195, it starts at 202 and keeps the minimum of 12, running past the row.
  g.rule = QRectF(ruleLeft, row.top() + (h - 1.5) / 2, std::max(kMinRule, row.right() - ruleLeft), 1.5);
  return g;
}

void paintTitle(QPainter& painter, const QRectF& row, const QString& sprite, const QString& emoji,
                const QString& title, const QWidget* colors) {
  const TitleGeometry g = titleGeometry(row, title);
  PixelSprite::paint(painter, g.sprite, std::optional<QString>(sprite), emoji);
  painter.save();
  painter.setFont(titleFont());
  painter.setPen(Theme::color(Theme::primary, colors));
  painter.drawText(g.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title.toUpper());
  painter.fillRect(g.rule, faded(Theme::color(Theme::border, colors), 0.3));
  painter.restore();
}

void paintBackground(QPainter& painter, const QRectF& rect, const QColor& stroke, const QWidget* colors) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(rect, 14, 14);
  painter.fillPath(path, faded(Theme::color(Theme::cardElevated, colors), 0.96));
  // The pen is centred on the path, so 0.75 of the outline falls outside `rect`.
  painter.setPen(QPen(stroke, 1.5));
  painter.drawPath(path);
  painter.restore();
}

double barFillWidth(double progress, double width, double height) {
  const double p = std::clamp(progress, 0.0, 1.0);  // NaN falls to 0 below
  // For a bar 200 by 8, progress 0.5 gives 100 and progress 0 gives 8, a full dot of radius 4.
  return std::max(height, width * (p == p ? p : 0.0));
}

void paintBar(QPainter& painter, const QRectF& rect, double progress, const QColor& fill,
              const QWidget* colors) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double r = rect.height() / 2;
  QPainterPath track;
  track.addRoundedRect(rect, r, r);
  painter.fillPath(track, Theme::color(Theme::cardPressed, colors));
  QPainterPath filled;
  filled.addRoundedRect(
      QRectF(rect.topLeft(), QSizeF(barFillWidth(progress, rect.width(), rect.height()), rect.height())), r,
      r);
  painter.fillPath(filled, fill);
  // The outline goes on last so that it covers the edge of the fill.
  painter.setPen(QPen(Theme::color(Theme::border, colors), 1.5));
  painter.drawPath(track);
  painter.restore();
}

}  // namespace GuildPanelChrome
