/*
 * Draws the share card, on screen and into an image, from a model built afresh for each painting.
 * The work has two passes: layoutFitting measures the texts and fixes the main rectangles, trying
 * tighter versions until they fit the card, and CardPainter then draws from that Layout without
 * moving them. paintEvent and render share both passes through paintCard, while cardGeometry runs
 * the measuring pass alone. Coordinates are card points throughout, and a larger image comes from
 * the painter's device, not from other numbers here.
 */
#include "social/sharecard/share_card_view.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "social/sharecard/card_text.h"

namespace {

constexpr qreal kWidth = ShareCardModel::kWidth;
constexpr qreal kHeight = ShareCardModel::kHeight;
constexpr qreal kCorner = 26;
constexpr qreal kSide = 18;  // the sections' left and right margin

// The background's outer colour: a pale blue behind the light palette. The
// dark palette gets a dark one, or its dimmed texts would sink into a light
// lower half.
constexpr ColorPair kGradientEnd{0xDCEAF8, 0x1B1638};
// Fixed colours of the card, the same in both appearances.
constexpr QRgb kBannerStart = qRgb(193, 74, 87);
constexpr QRgb kLeadText = qRgb(255, 230, 194);
constexpr QRgb kVerbText = qRgb(255, 226, 122);
constexpr QRgb kFirstTagText = qRgb(58, 35, 10);

QColor withAlpha(QColor color, qreal alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

// The text's lines wrapped at word boundaries within `width`; beyond
// `maxLines` (0: no limit) the last kept line ends with an ellipsis.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines) {
  QTextLayout layout(text, font);
  QTextOption option;
  // A single word wider than `width` is broken inside, since it has no boundary to wrap at.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // Setting the width is what decides how much text the line takes, so it has to come before the
    // range is read and before the next line is created.
    line.setLineWidth(width);
    lines.append(text.mid(line.textStart(), line.textLength()));
  }
  layout.endLayout();
  // Callers multiply a line height by the number of lines, so the list holds at least one entry
  // even for empty text.
  if (lines.isEmpty()) lines.append(QString());
  if (maxLines > 0 && lines.size() > maxLines) {
    const QString rest = lines.mid(maxLines - 1).join(QString());
    lines = lines.mid(0, maxLines - 1);
    lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
  }
  return lines;
}

// Everything the painting needs, measured before anything is drawn.
struct Layout {
  // The part that is handed out to callers; the other members stay inside this file.
  ShareCardView::Geometry g;
  // Header
  QRectF badge;
  QRectF brandText;
  QStringList subtitleLines;
  // The fonts are kept with the rectangles so that text is drawn in the font it was measured in.
  // nameFont and taglineFont are altered during layout, so the painter must take them from here.
  QFont brandFont = Theme::display(16);
  QFont subtitleFont = CardText::tracked(Theme::body(8, true), 1.2);
  QFont nivFont = CardText::tracked(Theme::body(8, true), 1);
  QFont levelFont = Theme::display(18);
  // Stage
  QRectF vocationLine;
  QFont vocationEmojiFont = CardText::emoji(13);
  QFont vocationFont = CardText::tracked(Theme::body(11, true), 1.2);
  QRectF spriteArea;
  QRectF sprite;
  // Identity
  QFont nameFont = Theme::display(38);
  // Already cut to fit, like titleText and tagTexts; drawing the model's own string instead could
  // overrun the rectangle.
  QString nameText;
  QFont chipEmojiFont = CardText::emoji(12);
  QFont titleFont = Theme::body(12, true);
  QString titleText;
  QStringList taglineLines;
  QFont taglineFont = Theme::body(11);
  // XP bar
  QRectF xpRow;
  QFont progressFont = CardText::tracked(Theme::body(9, true), 1.4);
  QFont xpFont = Theme::body(11, true);
  // Banner
  QRectF bannerContent;
  QFont leadFont = CardText::tracked(Theme::body(9, true), 2);
  QFont titleLineFont = Theme::display(19);
  QRectF titleLine;
  QFont tagFont = Theme::body(10, true);
  // Runs parallel to g.tags: the same index is the same tag.
  QStringList tagTexts;
  // Loot
  QFont lootEmojiFont = CardText::emoji(22);
  QFont slotFont = CardText::tracked(Theme::body(7, true), 0.6);
  QFont itemFont = Theme::body(8.5, true);
  // Footer
  QFont footerFont = Theme::body(9, true);
  qreal footerLine = 0;
};

QRectF chipRect(const QString& emoji, const QString& value, const QFont& emojiF, const QFont& valueF) {
  // Padding 8, emoji, gap 3, value, padding 8. CardPainter::chip repeats these insets and its
  // callers' fonts, so a change here has to be made there too.
  const qreal w = 8 + CardText::width(emoji, emojiF) + 3 + CardText::tabularWidth(value, valueF) + 8;
  const qreal h = 3 + std::max(CardText::height(emojiF), CardText::height(valueF)) + 3;
  return QRectF(0, 0, w, h);
}

// The space around the sections (above the header, below it, above the
// stage, the identity, the XP bar, the banner and the loot row, the least
// flexible space and the space below the footer), which a crowded card
// narrows.
constexpr qreal kSectionSpace = 16 + 6 + 4 + 8 + 12 + 14 + 11 + 8 + 16;
// The section spaces add up to 95 points, so narrowing to half wins at most 47.5.
constexpr qreal kNarrowestSpace = 0.5;

// How much a crowded card gives up: the space around the sections (a share
// of it), the motto's lines (2, 1 or none) and the title's (0: all).
struct Fit {
  // Filled by position in layoutFitting, so the order of these three members matters.
  qreal space = 1;
  int taglineLines = 2;
  int titleLines = 0;
};

// Lays the card out from top to bottom; the footer sits 16 above the bottom
// edge and the flexible space between the loot row and the footer takes
// what is left.
Layout layoutCard(const ShareCardModel& model, const Fit& fit) {
  Layout l;
  ShareCardView::Geometry& g = l.g;
  const qreal inner = kWidth - 2 * kSide;
  // Spaces taken through `gap` shrink on a crowded card, while distances inside a section stay
  // fixed. The values passed here, with the 8 in shortfall, must add up to kSectionSpace, or the
  // narrowing computed from it misses its mark.
  const auto gap = [space = fit.space](qreal points) { return points * space; };
  qreal y = gap(16);

  // Header: title group, flexible space, level pill.
  const qreal pillW = 9 + CardText::width(localized("NIV"), l.nivFont) + 5 +
                      CardText::tabularWidth(model.levelText(), l.levelFont) + 9;
  const qreal pillH = 4 + std::max(CardText::height(l.nivFont), CardText::height(l.levelFont)) + 4;
  const qreal textX = kSide + 24 + 7;
  // What is left between the badge and the pill, less a gap of 8. The floor of 40 keeps the
  // wrapping width positive when a long level text widens the pill.
  const qreal subtitleWidth = std::max<qreal>(40, kWidth - kSide - pillW - 8 - textX);
  l.subtitleLines = wrappedLines(model.subtitle(), l.subtitleFont, subtitleWidth, 0);
  // The 2 taken off pulls the subtitle up under the brand name; header() takes off the same 2 when
  // drawing.
  const qreal textH =
      CardText::height(l.brandFont) - 2 + CardText::height(l.subtitleFont) * l.subtitleLines.size();
  const qreal headerH = std::max({qreal(24), textH, pillH});
  // The badge, the text block and the pill are each centred in the height of the tallest, so a
  // subtitle of several lines moves the other two down.
  l.badge = QRectF(kSide, y + (headerH - 24) / 2, 24, 24);
  l.brandText = QRectF(textX, y + (headerH - textH) / 2, subtitleWidth, textH);
  g.levelPill = QRectF(kWidth - kSide - pillW, y + (headerH - pillH) / 2, pillW, pillH);
  y += headerH + gap(6);

  // Stage: the vocation line over the sprite area.
  y += gap(4);
  const QString vocEmoji = model.vocationEmoji();
  const QString vocName = model.vocationLine();
  const qreal vocW =
      CardText::width(vocEmoji, l.vocationEmojiFont) + 6 + CardText::width(vocName, l.vocationFont);
  const qreal vocH = std::max(CardText::height(l.vocationEmojiFont), CardText::height(l.vocationFont));
  // The width is capped but the text is not cut here; stage() shortens the name to what the emoji
  // leaves of this rectangle.
  l.vocationLine = QRectF((kWidth - std::min(vocW, inner)) / 2, y, std::min(vocW, inner), vocH);
  y += vocH + 6;
  l.spriteArea = QRectF(kWidth / 2 - 75, y, 150, 150);
  // Three nested squares: the box lies 5 inside the 150-point area, and the sprite of 116 lies 12
  // from the box's sides and 8 from its top, which leaves 16 below it.
  g.spriteBox = QRectF(kWidth / 2 - 70, y + 5, 140, 140);
  l.sprite = QRectF(g.spriteBox.left() + 12, g.spriteBox.top() + 8, 116, 116);
  const QFont chipValue = Theme::body(11, true);
  const QFont chipEmoji = CardText::emoji(12);
  if (const auto streak = model.streakChip()) {
    const QRectF r = chipRect(QStringLiteral("🔥"), *streak, chipEmoji, chipValue);
    // Overhangs the box's top right corner, 8 to the right and 6 upwards; the gold chip does the
    // same at the bottom left.
    g.streakChip = r.translated(g.spriteBox.right() + 8 - r.width(), g.spriteBox.top() - 6);
  }
  const QRectF gold = chipRect(QStringLiteral("🪙"), model.goldChip(), chipEmoji, chipValue);
  g.goldChip = gold.translated(g.spriteBox.left() - 8, g.spriteBox.bottom() + 6 - gold.height());
  // The box ends at 145 and the gold chip at 151, so the chip reaches 1 point into the space that
  // follows.
  y += 150;

  // Identity: the name shrinks to fit one line (down to 0.6 of its size).
  y += gap(8);
  l.nameText = model.name();
  const qreal natural = CardText::width(l.nameText, l.nameFont);
  g.nameSize = 38;
  if (natural > inner) {
    // With 324 points available, a name 400 wide gets floor(38 × 324 / 400) = 30. One 648 wide
    // would need 19 and stops at 22.8.
    g.nameSize = std::max(38 * 0.6, std::floor(38 * inner / natural));
    l.nameFont = Theme::display(g.nameSize);
    // At the smallest size the name may still be too wide, so it is also shortened.
    l.nameText = QFontMetricsF(l.nameFont).elidedText(l.nameText, Qt::ElideRight, inner);
  }
  const qreal nameH = CardText::height(l.nameFont);
  const qreal nameW = std::min(CardText::width(l.nameText, l.nameFont), inner);
  g.name = QRectF((kWidth - nameW) / 2, y, nameW, nameH);
  y += nameH + 7;
  const QString medal = localized("🏅");
  // The width of the chip apart from its title: padding, medal, gap and padding. The title is cut
  // to what this leaves of the inner width, and identity() uses the same offsets.
  const qreal chipFixed = 12 + CardText::width(medal, l.chipEmojiFont) + 6 + 12;
  l.titleText = QFontMetricsF(l.titleFont)
                    .elidedText(model.cardTitle(), Qt::ElideRight, std::max<qreal>(0, inner - chipFixed));
  const qreal titleChipW = chipFixed + CardText::width(l.titleText, l.titleFont);
  const qreal titleChipH = 4 + std::max(CardText::height(l.chipEmojiFont), CardText::height(l.titleFont)) + 4;
  g.titleChip = QRectF((kWidth - titleChipW) / 2, y, titleChipW, titleChipH);
  y += titleChipH;
  const auto tagline = model.taglineText();
  // Without a motto, or with no lines allowed for it, the 7-point gap goes too; taglineLines stays
  // empty and identity() draws nothing for it.
  if (tagline && fit.taglineLines > 0) {
    // Set before wrapping, because italic glyphs can have other widths and so break the lines
    // elsewhere.
    l.taglineFont.setItalic(true);
    y += 7;
    const qreal width = inner - 2 * 18;
    l.taglineLines = wrappedLines(*tagline, l.taglineFont, width, fit.taglineLines);
    g.taglineLines = int(l.taglineLines.size());
    g.tagline = QRectF(kSide + 18, y, width, CardText::height(l.taglineFont) * l.taglineLines.size());
    y += g.tagline.height();
  }

  // XP bar: the caption row over the 14-point bar.
  y += gap(12);
  const qreal barX = 26;
  const qreal barW = kWidth - 2 * barX;
  const qreal rowH = std::max(CardText::height(l.progressFont), CardText::height(l.xpFont));
  l.xpRow = QRectF(barX, y, barW, rowH);
  y += rowH + 5;
  g.xpBar = QRectF(barX, y, barW, 14);
  // The fill sits 1 inside the track on every side.
  g.xpFill = QRectF(barX + 1, y + 1, std::min(model.fillWidth(barW), barW - 2), 12);
  y += 14;

  // Exploit banner: the lead row, the title line, the tags.
  y += gap(14);
  const qreal bannerTop = y;
  // Only the edges and the width are used; the height is not known until the tags are placed, and
  // bannerContent receives it then.
  const QRectF content(kSide + 13, y + 11, inner - 26, 0);
  qreal cy = content.top();
  const qreal leadH = std::max(CardText::height(CardText::emoji(12)), CardText::height(l.leadFont));
  cy += leadH + 7;
  const ShareExploit& exploit = model.exploit();
  // Joined exactly as the painter's titleLine() joins them, so that the lines counted here are the
  // lines drawn there.
  const QString titleLine = exploit.title + model.verbText();
  // Counted without a limit first: layoutFitting reads the full count from an uncapped layout to
  // know where to start cutting.
  g.titleLines = int(wrappedLines(titleLine, l.titleLineFont, content.width(), 0).size());
  if (fit.titleLines > 0) g.titleLines = std::min(g.titleLines, fit.titleLines);
  l.titleLine = QRectF(content.left(), cy, content.width(), CardText::height(l.titleLineFont) * g.titleLines);
  cy += l.titleLine.height() + 7;
  // Tags keep their order in one row; a tag that no longer fits is cut short.
  const qreal tagH = 3 + CardText::height(l.tagFont) + 3;
  qreal tx = content.left();
  for (const QString& tag : model.tags()) {
    const qreal room = content.right() - tx;
    // Below 26 points, a tag's two paddings of 9 leave less than 8 for its text, so this tag and
    // those after it are dropped.
    if (room < 2 * 9 + 8) break;
    const QString text = CardText::elidedTabular(tag, l.tagFont, room - 2 * 9);
    const QRectF r(tx, cy, 9 + CardText::tabularWidth(text, l.tagFont) + 9, tagH);
    g.tags.append(r);
    l.tagTexts.append(text);
    tx = r.right() + 7;
  }
  // The row's height is reserved even when there are no tags.
  cy += tagH + 11;
  l.bannerContent = QRectF(content.left(), content.top(), content.width(), cy - 11 - content.top());
  g.banner = QRectF(kSide, bannerTop, inner, cy - bannerTop);
  y = g.banner.bottom();

  // Loot row: three tiles sharing the width.
  y += gap(11);
  // Two gaps of 7 leave 310 of the 324 points, so a tile is about 103.3 wide.
  const qreal tileW = (inner - 2 * 7) / 3;
  for (int i = 0; i < 3; ++i) g.lootTiles.append(QRectF(kSide + i * (tileW + 7), y, tileW, 70));

  // Footer: three lines 16 above the bottom edge.
  l.footerLine = CardText::height(l.footerFont);
  const qreal footerH = 3 * l.footerLine + 2 * 3;
  // Placed from the bottom edge and not from `y`. Too much content therefore shows as loot tiles
  // coming too near the footer or passing it, which is what shortfall measures.
  g.footer = QRectF(kSide, kHeight - gap(16) - footerH, inner, footerH);
  return l;
}

// What the flexible space lacks to be its least (negative when there is room).
qreal shortfall(const Layout& l, qreal space) {
  // With the tiles ending at 560 and the footer starting at 565, full spacing lacks 8 - 5 = 3
  // points.
  return 8 * space - (l.g.footer.top() - l.g.lootTiles.first().bottom());
}

// The card's sizes are fixed, its texts are not: a long title, tags and a
// two-line motto can ask for more than 640 points. Rather than push the
// footer off the card, the space around the sections narrows (down to
// half); if that is not enough, the motto keeps one line, then none; an
// endless title at last keeps the lines that fit.
Layout layoutFitting(const ShareCardModel& model) {
  struct Tried {
    Layout layout;
    bool fits;
  };
  const auto narrowed = [&model](int taglineLines, int titleLines) {
    // The first attempt uses full spacing, so a card with room to spare is not narrowed at all.
    Layout layout = layoutCard(model, {1, taglineLines, titleLines});
    const qreal lack = shortfall(layout, 1);
    if (lack <= 0) return Tried{layout, true};
    // Every point of narrowing gives one point of room.
    const qreal space = std::max(kNarrowestSpace, 1 - lack / kSectionSpace);
    layout = layoutCard(model, {space, taglineLines, titleLines});
    // Exact narrowing ends at a shortfall of zero, and the tolerance absorbs the rounding error of
    // the division.
    return Tried{layout, shortfall(layout, space) <= 0.01};
  };
  // The motto gives way first, and the title keeps its full number of lines for as long as this
  // loop runs.
  for (const int taglineLines : {2, 1, 0}) {
    Tried tried = narrowed(taglineLines, 0);
    if (tried.fits) return tried.layout;
  }
  Tried last = narrowed(0, 0);
  // The full title has just failed, so the search starts one line below it. If not even one line
  // fits, that last layout is used all the same, so a layout is returned in every case.
  for (int lines = last.layout.g.titleLines - 1; lines >= 1; --lines) {
    last = narrowed(0, lines);
    if (last.fits) break;
  }
  return last.layout;
}

// Holds references to the painter, the model and the layout and must not outlive them; paintCard
// uses it as a temporary within one statement. The drawing methods set their own pen and brush and
// do not rely on what the previous section left.
class CardPainter {
 public:
  CardPainter(QPainter& painter, Appearance appearance, const ShareCardModel& model, const Layout& layout)
      : p_(painter), a_(appearance), m_(model), l_(layout), g_(layout.g) {}

  QColor c(ColorPair pair) const { return pair.resolve(a_); }

  void paint(bool withOutline) {
    QPainterPath card;
    card.addRoundedRect(QRectF(0, 0, kWidth, kHeight), kCorner, kCorner);
    p_.save();
    // Intersecting keeps a clip the caller may have set, where replacing it would let the card
    // draw outside.
    p_.setClipPath(card, Qt::IntersectClip);
    background();
    header();
    stage();
    identity();
    xpBar();
    banner();
    lootRow();
    footer();
    // The rim, clipped with the rest: only its inner half shows.
    p_.setPen(QPen(c(Theme::border), 3));
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(card);
    p_.restore();
    // Drawn after the restore, since the outline lies outside the card and the clip would hide it.
    // The pen of 4 is centred 4 points out and covers 2 to 6 points beyond the edge, so the
    // caller's canvas needs that margin.
    if (withOutline) {
      p_.setPen(QPen(Qt::white, 4));
      p_.setBrush(Qt::NoBrush);
      p_.drawRoundedRect(QRectF(-4, -4, kWidth + 8, kHeight + 8), kCorner + 4, kCorner + 4);
    }
  }

 private:
  void text(const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    // Draws a single line and neither wraps nor shortens it; callers with text of open length cut
    // it to the width first.
    p_.setFont(font);
    p_.setPen(color);
    p_.drawText(rect, int(align) | Qt::TextSingleLine, text);
  }

  void capsule(const QRectF& rect, const QColor& fill, const QColor& stroke, qreal width) {
    p_.setPen(QPen(stroke, width));
    p_.setBrush(fill);
    // Half the height as radius makes both ends full half circles.
    p_.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
  }

  void background() {
    // The centre lies 51.2 points above the card, so the outer colour is reached 468.8 points down
    // the middle; from there the gradient stays at kGradientEnd.
    QRadialGradient gradient(QPointF(kWidth * 0.5, kHeight * -0.08), 520);
    gradient.setColorAt(0, c(Theme::cardElevated));
    gradient.setColorAt(0.5, c(Theme::card));
    gradient.setColorAt(1, c(kGradientEnd));
    p_.fillRect(QRectF(0, 0, kWidth, kHeight), gradient);
  }

  void header() {
    QLinearGradient badgeFill(l_.badge.topLeft(), l_.badge.bottomLeft());
    badgeFill.setColorAt(0, c(Theme::primaryBright));
    badgeFill.setColorAt(1, c(Theme::primary));
    p_.setPen(QPen(c(Theme::border), 2));
    p_.setBrush(badgeFill);
    p_.drawRoundedRect(l_.badge, 6, 6);
    text(l_.badge, QStringLiteral("📜"), CardText::emoji(13), c(Theme::text), Qt::AlignCenter);

    const qreal brandH = CardText::height(l_.brandFont);
    text(QRectF(l_.brandText.left(), l_.brandText.top(), l_.brandText.width(), brandH), localized("Kelvara"),
         l_.brandFont, c(Theme::text));
    qreal y = l_.brandText.top() + brandH - 2;
    const qreal lineH = CardText::height(l_.subtitleFont);
    for (const QString& line : l_.subtitleLines) {
      text(QRectF(l_.brandText.left(), y, l_.brandText.width(), lineH), line, l_.subtitleFont,
           c(Theme::textDim));
      y += lineH;
    }

    const QRectF pill = g_.levelPill;
    capsule(pill, c(Theme::primary), c(Theme::border), 2);
    const QString niv = localized("NIV");
    // The offsets 9 and 5 repeat those in the pill's measured width.
    const qreal nivW = CardText::width(niv, l_.nivFont);
    text(QRectF(pill.left() + 9, pill.top(), nivW, pill.height()), niv, l_.nivFont,
         withAlpha(c(Theme::onAccentText), 0.85));
    CardText::drawTabular(p_,
                          QRectF(pill.left() + 9 + nivW + 5, pill.top(), pill.width() - 9 - nivW - 5, pill.height()),
                          m_.levelText(), l_.levelFont, Qt::white);
  }

  void stage() {
    const QRectF line = l_.vocationLine;
    const QString emoji = m_.vocationEmoji();
    const qreal emojiW = CardText::width(emoji, l_.vocationEmojiFont);
    text(QRectF(line.left(), line.top(), emojiW, line.height()), emoji, l_.vocationEmojiFont, c(Theme::text));
    const QRectF nameRect(line.left() + emojiW + 6, line.top(), line.width() - emojiW - 6, line.height());
    text(nameRect,
         QFontMetricsF(l_.vocationFont).elidedText(m_.vocationLine(), Qt::ElideRight, nameRect.width()),
         l_.vocationFont, c(Theme::primary));

    // The glow: a soft disc, its edge blurred over 14 points each way.
    const QRectF area = l_.spriteArea;
    QRadialGradient glow(area.center(), 75 + 14);
    const QColor glowColor = withAlpha(c(Theme::glow), 0.45);
    glow.setColorAt(0, glowColor);
    // The radius is 89: full strength up to 61 / 89 ≈ 0.69, half of it at the disc's own edge of
    // 75 / 89 ≈ 0.84, and nothing at the rim.
    glow.setColorAt((75.0 - 14) / (75 + 14), glowColor);
    glow.setColorAt(75.0 / (75 + 14), withAlpha(c(Theme::glow), 0.225));
    glow.setColorAt(1, withAlpha(c(Theme::glow), 0));
    p_.setPen(Qt::NoPen);
    p_.setBrush(glow);
    p_.drawEllipse(area.center(), 75 + 14, 75 + 14);

    const QRectF box = g_.spriteBox;
    p_.setBrush(c(Theme::cardElevated));
    p_.drawRoundedRect(box, 16, 16);
    p_.setBrush(Qt::NoBrush);
    // The border drawn later on the same path is 3 wide and leaves 1.5 points of this 6-point line
    // showing on each side.
    p_.setPen(QPen(withAlpha(c(Theme::glow), 0.5), 6));
    p_.drawRoundedRect(box, 16, 16);
    sprite();
    // sprite() does not touch this painter's pen or brush, so the brush is still empty here and
    // the border does not fill over the sprite.
    p_.setPen(QPen(c(Theme::border), 3));
    p_.drawRoundedRect(box, 16, 16);

    // The same condition under which the layout set streakChip; otherwise that rectangle is empty.
    if (const auto streak = m_.streakChip()) chip(g_.streakChip, QStringLiteral("🔥"), *streak);
    chip(g_.goldChip, QStringLiteral("🪙"), m_.goldChip());
  }

  // The sprite (or the avatar emoji) with a hard shadow 3 right and 3 down,
  // drawn at the device's own resolution so pixel art stays crisp.
  void sprite() {
    const QRectF target = l_.sprite;
    const qreal scale = p_.deviceTransform().m11() * (p_.device() ? p_.device()->devicePixelRatioF() : 1.0);
    const int side = qMax(1, qCeil(target.width() * scale));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    {
      // The block ends this painter before the image is copied and drawn.
      QPainter sp(&image);
      sp.setRenderHint(QPainter::Antialiasing);
      sp.setRenderHint(QPainter::TextAntialiasing);
      PixelSprite::paint(sp, QRectF(0, 0, side, side), m_.spriteAssetName(), m_.avatar());
    }
    // The two images share their pixels until the painter below writes to the shadow, which then
    // gets its own copy and leaves the sprite as it is.
    QImage shadow = image;
    {
      QPainter sp(&shadow);
      // SourceIn keeps the fill only where the sprite has pixels, which turns the copy into a
      // one-colour silhouette.
      sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
      sp.fillRect(shadow.rect(), withAlpha(c(Theme::border), 0.22));
    }
    p_.drawImage(target.translated(3, 3), shadow);
    p_.drawImage(target, image);
  }

  void chip(const QRectF& rect, const QString& emoji, const QString& value) {
    capsule(rect, c(Theme::cardElevated), c(Theme::border), 2);
    const QFont emojiF = CardText::emoji(12);
    const qreal emojiW = CardText::width(emoji, emojiF);
    text(QRectF(rect.left() + 8, rect.top(), emojiW, rect.height()), emoji, emojiF, c(Theme::text));
    CardText::drawTabular(
        p_, QRectF(rect.left() + 8 + emojiW + 3, rect.top(), rect.width() - 16 - emojiW - 3, rect.height()), value,
        Theme::body(11, true), c(Theme::amber));
  }

  void identity() {
    // The name with a hard glow shadow 2 right and 2 down.
    text(g_.name.translated(2, 2), l_.nameText, l_.nameFont, withAlpha(c(Theme::glow), 0.55),
         Qt::AlignCenter);
    text(g_.name, l_.nameText, l_.nameFont, c(Theme::text), Qt::AlignCenter);

    const QRectF chipRect = g_.titleChip;
    capsule(chipRect, c(Theme::cardPressed), c(Theme::border), 2);
    const QString medal = localized("🏅");
    const qreal medalW = CardText::width(medal, l_.chipEmojiFont);
    text(QRectF(chipRect.left() + 12, chipRect.top(), medalW, chipRect.height()), medal, l_.chipEmojiFont,
         c(Theme::text));
    text(QRectF(chipRect.left() + 12 + medalW + 6, chipRect.top(), chipRect.width() - 24 - medalW - 6,
                chipRect.height()),
         l_.titleText, l_.titleFont, c(Theme::primary));

    // Without a motto this rectangle is empty, but then there are no lines to draw either.
    qreal y = g_.tagline.top();
    const qreal lineH = CardText::height(l_.taglineFont);
    for (const QString& line : l_.taglineLines) {
      text(QRectF(g_.tagline.left(), y, g_.tagline.width(), lineH), line, l_.taglineFont, c(Theme::textDim),
           Qt::AlignHCenter | Qt::AlignVCenter);
      y += lineH;
    }
  }

  void xpBar() {
    text(l_.xpRow, localized("PROGRESSION"), l_.progressFont, c(Theme::textDim));
    CardText::drawTabular(p_, l_.xpRow, m_.xpText(), l_.xpFont, c(Theme::text), Qt::AlignRight | Qt::AlignVCenter);

    p_.setPen(QPen(c(Theme::border), 2));
    p_.setBrush(c(Theme::cardPressed));
    p_.drawRoundedRect(g_.xpBar, 7, 7);
    const QRectF fill = g_.xpFill;
    p_.setPen(Qt::NoPen);
    p_.setBrush(c(Theme::primaryBright));
    p_.drawRoundedRect(fill, 6, 6);
    // A 2-point edge inside the fill's right end marks how far the progress has come.
    p_.fillRect(QRectF(fill.right() - 2, fill.top(), 2, fill.height()), c(Theme::border));
  }

  void banner() {
    const QRectF rect = g_.banner;
    QLinearGradient fill(rect.topLeft(), rect.bottomRight());
    fill.setColorAt(0, QColor(kBannerStart));
    fill.setColorAt(1, c(Theme::ember));
    p_.setPen(QPen(c(Theme::border), 3));
    p_.setBrush(fill);
    p_.drawRoundedRect(rect, 16, 16);

    const QRectF content = l_.bannerContent;
    const ShareExploit& exploit = m_.exploit();
    const QFont emojiF = CardText::emoji(12);
    // Must match the lead height in layoutCard, which placed the title line below it.
    const qreal leadH = std::max(CardText::height(emojiF), CardText::height(l_.leadFont));
    const qreal emojiW = CardText::width(exploit.emoji, emojiF);
    text(QRectF(content.left(), content.top(), emojiW, leadH), exploit.emoji, emojiF, Qt::white);
    const QRectF leadRect(content.left() + emojiW + 6, content.top(), content.width() - emojiW - 6, leadH);
    text(leadRect, QFontMetricsF(l_.leadFont).elidedText(m_.leadText(), Qt::ElideRight, leadRect.width()),
         l_.leadFont, QColor(kLeadText));

    titleLine();

    for (int i = 0; i < g_.tags.size(); ++i) {
      const bool first = i == 0;
      // The first tag stands out in amber with dark text; the others are black at 71 / 255, about
      // 28 percent, so the banner shows through.
      capsule(g_.tags.at(i), first ? c(Theme::amber) : QColor(0, 0, 0, 71), withAlpha(Qt::white, 0.45), 1.5);
      CardText::drawTabular(p_, g_.tags.at(i), l_.tagTexts.at(i), l_.tagFont,
                            first ? QColor(kFirstTagText) : QColor(Qt::white), Qt::AlignCenter);
    }
  }

  // The title in white and the upper-cased verb in gold, wrapped as one
  // text, over a hard shadow 1 right and 2 down.
  void titleLine() {
    const QString title = m_.exploit().title;
    const QString whole = title + m_.verbText();
    const auto draw = [&](const QPointF& origin, const QColor& color, bool coloured) {
      QTextLayout layout(whole, l_.titleLineFont);
      QTextOption option;
      // The same wrap mode and width as in wrappedLines; with others the lines would break
      // differently from those the layout counted.
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      layout.setTextOption(option);
      // A format's foreground wins over the pen, so the shadow pass goes without it, or the verb's
      // shadow would come out gold.
      if (coloured && whole.size() > title.size()) {
        QTextCharFormat verb;
        verb.setForeground(QColor(kVerbText));
        // Start and length count UTF-16 units, as QString does: after a title of 10 units, a verb
        // of 8 gets the range {10, 8}.
        layout.setFormats({{int(title.size()), int(whole.size() - title.size()), verb}});
      }
      layout.beginLayout();
      qreal y = 0;
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(l_.titleLine.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
      }
      layout.endLayout();
      p_.setPen(color);
      layout.draw(&p_, origin);
    };
    // Only the lines the layout kept show.
    p_.save();
    // Leaves room for the shadow, which reaches further right and down than the text. When the
    // layout capped the title, the surplus lines are still laid out and this clip hides them.
    p_.setClipRect(l_.titleLine.adjusted(-1, -1, 2, 3), Qt::IntersectClip);
    draw(l_.titleLine.topLeft() + QPointF(1, 2), withAlpha(c(Theme::border), 0.45), false);
    draw(l_.titleLine.topLeft(), Qt::white, true);
    p_.restore();
  }

  void lootRow() {
    const QList<ShareCardModel::LootTile> tiles = m_.lootTiles();
    // The layout holds three rectangles whatever the model returns, so the loop stops at the
    // shorter of the two lists.
    for (int i = 0; i < tiles.size() && i < g_.lootTiles.size(); ++i)
      lootSlot(g_.lootTiles.at(i), tiles.at(i));
  }

  void lootSlot(const QRectF& rect, const ShareCardModel::LootTile& tile) {
    const QColor accent = tile.rarity ? c(Theme::rarityColor(*tile.rarity)) : c(Theme::border);
    QPainterPath shape;
    shape.addRoundedRect(rect, 12, 12);
    p_.save();
    // Clipping makes the 4-point strip follow the rounded top corners. It is lifted before the
    // outline is stroked, which would otherwise lose its outer half.
    p_.setClipPath(shape, Qt::IntersectClip);
    p_.fillPath(shape, c(Theme::cardElevated));
    p_.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 4), accent);
    p_.restore();
    p_.setPen(QPen(c(Theme::border), 2));
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(shape);

    // The emoji, the slot and the item's name, centred as one stack.
    const QRectF content = rect.adjusted(4, 7, -4, -7);
    QFont nameFont = l_.itemFont;
    QStringList nameLines = wrappedLines(tile.name, nameFont, content.width(), 2);
    const qreal fixedH = CardText::height(l_.lootEmojiFont) + 2 + CardText::height(l_.slotFont) + 2;
    // The padding leaves 56 of the tile's 70 points. A two-line name that makes the stack higher
    // drops to 6.8 points and is wrapped again, since it may now break elsewhere or fit on one
    // line.
    if (fixedH + CardText::height(nameFont) * nameLines.size() > content.height() && nameLines.size() > 1) {
      nameFont = Theme::body(8.5 * 0.8, true);
      nameLines = wrappedLines(tile.name, nameFont, content.width(), 2);
    }
    const qreal stackH = fixedH + CardText::height(nameFont) * nameLines.size();
    // A stack that is still too high starts at the top of the content instead of rising above it.
    qreal y = content.top() + std::max<qreal>(0, (content.height() - stackH) / 2);
    const qreal emojiH = CardText::height(l_.lootEmojiFont);
    text(QRectF(content.left(), y, content.width(), emojiH), tile.emoji, l_.lootEmojiFont, c(Theme::text),
         Qt::AlignCenter);
    y += emojiH + 2;
    const qreal slotH = CardText::height(l_.slotFont);
    text(QRectF(content.left(), y, content.width(), slotH), tile.label, l_.slotFont, c(Theme::textFaint),
         Qt::AlignCenter);
    y += slotH + 2;
    const QColor nameColor = tile.rarity ? accent : c(Theme::textFaint);
    const qreal lineH = CardText::height(nameFont);
    for (const QString& line : nameLines) {
      text(QRectF(content.left(), y, content.width(), lineH), line, nameFont, nameColor, Qt::AlignCenter);
      y += lineH;
    }
  }

  void footer() {
    const QRectF rect = g_.footer;
    // The steps of one line and 3 points match the footer height reserved in layoutCard.
    const qreal lineH = l_.footerLine;
    text(QRectF(rect.left(), rect.top(), rect.width(), lineH), m_.dateLine(), l_.footerFont,
         c(Theme::textFaint), Qt::AlignCenter);
    text(QRectF(rect.left(), rect.top() + lineH + 3, rect.width(), lineH), ShareCardModel::inviteLine(),
         CardText::tracked(l_.footerFont, 1.5), c(Theme::textDim), Qt::AlignCenter);
    text(QRectF(rect.left(), rect.top() + 2 * (lineH + 3), rect.width(), lineH), ShareCardModel::website(),
         CardText::tracked(l_.footerFont, 1.1), c(Theme::primary), Qt::AlignCenter);
  }

  QPainter& p_;
  Appearance a_;
  const ShareCardModel& m_;
  const Layout& l_;
  // Refers to the geometry inside l_ and lives only as long as that layout.
  const ShareCardView::Geometry& g_;
};

}  // namespace

ShareCardView::ShareCardView(TovikSyncPayload payload, ShareExploit exploit, ShareCardContext context,
                             QWidget* parent)
    : QWidget(parent),
      payload_(std::move(payload)),
      exploit_(std::move(exploit)),
      context_(std::move(context)) {
  setFixedSize(ShareCardModel::kWidth, ShareCardModel::kHeight);
  // The card's corners are rounded, so the widget's own corners have to let the parent show
  // through.
  setAttribute(Qt::WA_TranslucentBackground);
}

void ShareCardView::setExploit(ShareExploit exploit) {
  // An equal exploit would look the same, so it causes no repaint.
  if (exploit == exploit_) return;
  exploit_ = std::move(exploit);
  update();
}

ShareCardModel ShareCardView::model() const {
  // Both callbacks may be unset, and a default then takes their place. They are asked again on
  // each call, so the mode and the time are current without anyone having to notify the view.
  const RPGMode mode = context_.mode ? context_.mode() : RPGMode::heroicPapa;
  const QDateTime now = context_.now ? context_.now() : QDateTime::currentDateTimeUtc();
  return ShareCardModel(payload_, exploit_, mode, now, context_.zone, QLocale());
}

ShareCardView::Geometry ShareCardView::paintCard(QPainter& painter, Appearance appearance,
                                                 bool withOutline) const {
  const ShareCardModel m = model();
  const Layout layout = layoutFitting(m);
  // The render hints belong to the painter's state, so the caller gets its own back.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  CardPainter(painter, appearance, m, layout).paint(withOutline);
  painter.restore();
  return layout.g;
}

QImage ShareCardView::render(Appearance appearance, qreal scale) const {
  // Rounded up, so that a fractional scale does not cut off the last row or column; 360 × 640 at 3
  // gives 1080 × 1920.
  QImage image(qCeil(ShareCardModel::kWidth * scale), qCeil(ShareCardModel::kHeight * scale),
               QImage::Format_ARGB32_Premultiplied);
  // A size of zero or a failed allocation gives a null image, which is passed on for the caller to
  // check.
  if (image.isNull()) return image;
  // Has to precede the painter: with it the painter works in card points, and without it a scale
  // of 3 would fill only a ninth of the image.
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  if (!painter.isActive()) return {};
  paintCard(painter, appearance, false);
  return image;
}

ShareCardView::Geometry ShareCardView::cardGeometry() const { return layoutFitting(model()).g; }

void ShareCardView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The appearance is looked up at each painting, so a changed palette takes effect with the next
  // one; render uses the one it is given.
  paintCard(painter, Theme::appearanceOf(this), false);
}
