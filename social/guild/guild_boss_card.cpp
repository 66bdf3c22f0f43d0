/*
 * Draws the weekly boss card in two rows under a title: medallion, name and figures, then the
 * damage bar with its texts. `look` turns the season into finished strings and flags, and both
 * `height` and `paint` start from it. The two also share the measuring helpers, so a change to a
 * gap or font in `paint` must be matched there, or the content no longer fits the height
 * announced. A slain boss changes the colours and subtitle, adds an emoji and drops the remaining
 * hit points.
 */
#include "social/guild/guild_boss_card.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "app/ui/animated_boss_sprite.h"
#include "app/ui/desaturated.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "rules/core/format.h"
#include "social/guild/guild_panel_chrome.h"

namespace GuildBossCard {
namespace {

constexpr double kPadding = GuildPanelChrome::kPadding;
constexpr double kRowSpacing = 12;

double lineH(const QFont& font) { return QFontMetricsF(font).height(); }

double textWidth(const QFont& font, const QString& text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

// The figure and its caption share one right-aligned column, as wide as the wider of the two.
double percentColumnWidth(const Look& l) {
  return std::max(textWidth(Theme::num(24), l.percentText),
                  textWidth(Theme::body(10, true), localized("XP semaine")));
}

// The width the name and subtitle may take beside the medallion and the figures.
double textColumnWidth(const Look& l, double inner) {
  // The two gaps of 14 lie on either side of the text, after the medallion and before the figures.
  double w = inner - kMedallion - 14 - 14 - percentColumnWidth(l);
  // The emoji's box of 34 and its gap; `paint` moves its right edge by the same sum.
  if (l.slain) w -= 14 + 34;
  // On a very narrow card the text still gets 40 to wrap in, never a zero or negative width.
  return std::max(40.0, w);
}

// The height of 10000 is only ample room: the width alone decides where lines break.
double wrappedHeight(const QFont& font, const QString& text, double width) {
  return QFontMetricsF(font)
      .boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, text)
      .height();
}

double subtitleHeight(const Look& l, double width) {
  return wrappedHeight(Theme::body(12), l.subtitle, width);
}

// A long name wraps rather than losing its end.
double nameHeight(const Look& l, double width) { return wrappedHeight(Theme::display(18), l.name, width); }

double bossRowHeight(const Look& l, double inner) {
  const double width = textColumnWidth(l, inner);
  const double text = nameHeight(l, width) + 3 + subtitleHeight(l, width);
  // The tallest of medallion, text block and figures sets the row, and `paint` centres each of
  // them in it.
  return std::max({kMedallion, text, lineH(Theme::num(24)) + 2 + lineH(Theme::body(10, true))});
}

double damageRowHeight() {
  // The bar of 12, a gap of 5, then one line as tall as the padded chip or the plain damage text,
  // whichever is taller.
  return 12 + 5 + std::max(lineH(Theme::body(11, true)) + 4, lineH(Theme::body(11)));
}

}  // namespace

Look look(const GuildBoard::Season& season, const QString& language) {
  const GuildBoard::Boss& boss = season.boss;
  Look l;
  // No hit points left is the one test for a slain boss; the wording here and the colours in
  // `paint` follow from it.
  l.slain = boss.hpLeft == 0;
  l.name = boss.name(language);
  if (l.slain)
    l.subtitle = localized("Vaincu — chaque replay compte encore pour la Forge.");
  else if (season.daysLeft >= 2)
    l.subtitle =
        Format::format(localized("Il reste %lld jours à la guilde pour l'abattre."), {season.daysLeft});
  else
    l.subtitle = localized("Dernier jour — chaque replay du soir compte double… dans les cœurs.");
  l.percentText = QString::number(season.percent()) + QStringLiteral(" %");
  l.barFraction = season.fraction();
  l.damageText = Format::format(localized("%lld / %lld dégâts infligés"), {season.dealt, boss.hp});
  // Left unset for a slain boss, which tells `paint` to skip this text and leave its room to the
  // damage text.
  if (!l.slain) l.remaining = Format::format(localized("%lld restants"), {boss.hpLeft});
  l.share = Format::format(localized("Ta part : %lld"), {season.yourDealt});
  l.asset = QStringLiteral("guild_boss_") + boss.key;
  l.emoji = boss.emoji;
  return l;
}

// `width` must be the width the card is painted at, since the name and subtitle wrap to it and a
// narrower card can be taller. Rounded up so that a fraction of a pixel is not lost.
double height(const GuildBoard::Season& season, const QString& language, double width) {
  const Look l = look(season, language);
  const double inner = width - 2 * kPadding;
  return std::ceil(kPadding + GuildPanelChrome::titleHeight() + kRowSpacing + bossRowHeight(l, inner) +
                   kRowSpacing + damageRowHeight() + kPadding);
}

void paint(QPainter& painter, const QRectF& rect, const GuildBoard::Season& season, const QString& language,
           const AnimatedBossSprite& sprite, const QWidget* colors) {
  const Look l = look(season, language);
  const QColor ember = Theme::color(Theme::ember, colors);
  const QColor amber = Theme::color(Theme::amber, colors);
  const QColor green = Theme::color(Theme::success, colors);
  GuildPanelChrome::paintBackground(
      painter, rect,
      l.slain ? GuildPanelChrome::faded(Theme::color(Theme::kingdomOverlayStroke, colors), 0.62)
              : GuildPanelChrome::faded(ember, 0.8),
      colors);
  const QRectF inner = rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  // From here `y` is the top of the next row, moved down by each row's height plus its gap, in the
  // order `height` adds them.
  double y = inner.top();
  GuildPanelChrome::paintTitle(
      painter, QRectF(inner.left(), y, inner.width(), GuildPanelChrome::titleHeight()),
      QStringLiteral("deco_sword"), QStringLiteral("⚔️"), localized("Boss de la semaine"), colors);
  y += GuildPanelChrome::titleHeight() + kRowSpacing;

  // The matching `restore` at the end gives the caller back its font, pen and render hints.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The boss row.
  const double rowH = bossRowHeight(l, inner.width());
  {
    // The medallion, drawn apart so that a slain boss fades as a whole.
    QImage medallion(int(kMedallion) * 2, int(kMedallion) * 2, QImage::Format_ARGB32_Premultiplied);
    // The image has twice the pixels each way, so at this ratio the drawing below keeps using card
    // units while staying sharp on dense screens.
    medallion.setDevicePixelRatio(2);
    // A new `QImage` holds undefined pixels, which would show around the disc.
    medallion.fill(Qt::transparent);
    QPainter m(&medallion);
    m.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0, 0, kMedallion, kMedallion);
    // The glow runs from ember at the centre to the pressed card colour at radius 40, and is
    // weaker once the boss is slain.
    QRadialGradient glow(disc.center(), 40, disc.center(), 2);
    glow.setColorAt(0, GuildPanelChrome::faded(ember, l.slain ? 0.12 : 0.3));
    glow.setColorAt(1, Theme::color(Theme::cardPressed, colors));
    m.setBrush(glow);
    m.setPen(Qt::NoPen);
    m.drawEllipse(disc.adjusted(1, 1, -1, -1));
    // Painted between the filled disc and the ring, so the ring's edge lies over the sprite.
    sprite.paint(m, disc);
    m.setBrush(Qt::NoBrush);
    m.setPen(QPen(l.slain ? Theme::color(Theme::border, colors) : ember, 2));
    // A pen of width 2 reaches 1 to each side of its line, so the inset of 1 keeps the ring whole
    // inside the image.
    m.drawEllipse(disc.adjusted(1, 1, -1, -1));
    // The painter must let go of the image before it is replaced or drawn.
    m.end();
    if (l.slain) medallion = desaturated(medallion, 0.4);
    painter.drawImage(QRectF(inner.left(), y + (rowH - kMedallion) / 2, kMedallion, kMedallion), medallion);
  }
  const double textLeft = inner.left() + kMedallion + 14;
  const double textW = textColumnWidth(l, inner.width());
  const double nameH = nameHeight(l, textW);
  const double textH = nameH + 3 + subtitleHeight(l, textW);
  // Name, gap of 3 and subtitle are centred in the row as one block.
  double ty = y + (rowH - textH) / 2;
  painter.setFont(Theme::display(18));
  painter.setPen(Theme::color(Theme::text, colors));
  painter.drawText(QRectF(textLeft, ty, textW, nameH), Qt::TextWordWrap | Qt::AlignLeft, l.name);
  ty += nameH + 3;
  painter.setFont(Theme::body(12));
  painter.setPen(Theme::color(Theme::textDim, colors));
  painter.drawText(QRectF(textLeft, ty, textW, subtitleHeight(l, textW)), Qt::TextWordWrap | Qt::AlignLeft,
                   l.subtitle);

  // The right edge still free: the emoji takes its share first, and the figures then align to what
  // is left.
  double right = inner.right();
  if (l.slain) {
    QFont party = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    party.setPixelSize(28);
    // Falls back to the system font at the same size when no emoji font is found.
    painter.setFont(TitleText::emojiFont(party).value_or(party));
    painter.drawText(QRectF(right - 34, y, 34, rowH), Qt::AlignCenter, QStringLiteral("🎉"));
    right -= 34 + 14;
  }
  const double columnW = percentColumnWidth(l);
  const double figuresH = lineH(Theme::num(24)) + 2 + lineH(Theme::body(10, true));
  const double fy = y + (rowH - figuresH) / 2;
  painter.setFont(Theme::num(24));
  painter.setPen(l.slain ? green : amber);
  painter.drawText(QRectF(right - columnW, fy, columnW, lineH(Theme::num(24))),
                   Qt::AlignRight | Qt::AlignVCenter, l.percentText);
  painter.setFont(Theme::body(10, true));
  painter.setPen(Theme::color(Theme::textDim, colors));
  painter.drawText(
      QRectF(right - columnW, fy + lineH(Theme::num(24)) + 2, columnW, lineH(Theme::body(10, true))),
      Qt::AlignRight | Qt::AlignVCenter, localized("XP semaine"));
  y += rowH + kRowSpacing;

  // The damage row.
  GuildPanelChrome::paintBar(painter, QRectF(inner.left(), y, inner.width(), 12), l.barFraction,
                             l.slain ? GuildPanelChrome::faded(green, 0.75) : amber, colors);
  y += 12 + 5;
  // The same 4 of padding that `damageRowHeight` counts.
  const double lineHeight = lineH(Theme::body(11, true)) + 4;
  const QFont bold = Theme::body(11, true);
  // Eight of padding at each end of the share text.
  const double chipW = textWidth(bold, l.share) + 16;
  const QRectF chip(inner.right() - chipW, y, chipW, lineHeight);
  QPainterPath capsule;
  // A radius of half the height makes both ends round.
  capsule.addRoundedRect(chip, lineHeight / 2, lineHeight / 2);
  painter.fillPath(capsule, GuildPanelChrome::faded(amber, 0.14));
  painter.setPen(QPen(GuildPanelChrome::faded(amber, 0.5), 1));
  painter.drawPath(capsule);
  painter.setFont(bold);
  painter.setPen(amber);
  painter.drawText(chip, Qt::AlignCenter, l.share);
  // This line is filled from the right: the chip, then the remaining hit points if any, each
  // followed by a gap of 8. `trailing` is where the next text must end.
  double trailing = chip.left() - 8;
  if (l.remaining) {
    const double w = textWidth(bold, *l.remaining);
    painter.setPen(ember);
    // One unit wider than measured, as slack for rounding.
    painter.drawText(QRectF(trailing - w, y, w + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     *l.remaining);
    trailing -= w + 8;
  }
  painter.setFont(Theme::body(11));
  painter.setPen(Theme::color(Theme::textDim, colors));
  // The damage text comes last and gets what is left, so on a narrow card it is the one shortened
  // with an ellipsis, while the chip and the remaining hit points stay whole.
  painter.drawText(
      QRectF(inner.left(), y, std::max(0.0, trailing - inner.left()), lineHeight),
      Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetricsF(Theme::body(11)).elidedText(l.damageText, Qt::ElideRight, trailing - inner.left()));
  painter.restore();
}

}  // namespace GuildBossCard
