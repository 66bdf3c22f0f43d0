/*
 * Measures and paints the card shown over a hovered realm building. layout() works out every
 * rectangle from the fonts, the localized texts and the boss data; paint() calls it first and
 * draws into those rectangles, so the two must keep using the same fonts, the same texts and the
 * same showsBoss() test. The results are not cached: each paint measures again from the struct's
 * fields, and a changed field needs no invalidation. Only the filled part of the boss bar is sized
 * outside layout(), through fillRatio() and fillWidth().
 */
#include "kingdom/map/kingdom_map_building_hover_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_placement.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_spot_layout.h"
#include "rules/core/format.h"

namespace {

constexpr double kPadH = 9;
constexpr double kPadV = 6;
constexpr double kSpacing = 2;
constexpr double kSymbol = 9;

// The text broken to `width` on at most two lines; the second one elided
// when the text goes on.
QStringList twoLines(const QString& text, const QFont& font, double width) {
  QStringList lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (true) {
    // The layout decides where the first line breaks. On the second pass the loop handles all the
    // remaining text itself and leaves, so at most two entries come back.
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (lines.size() == 1) {
      // Takes everything from the second line's start, not just what fits on it. Eliding only the
      // fitting part would cut nothing, and no ellipsis would show that text was dropped.
      const QString rest = text.mid(line.textStart());
      if (line.textStart() + line.textLength() < text.size())
        lines.append(QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width));
      else
        lines.append(rest.trimmed());
      break;
    }
    lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

double textWidth(const QFontMetricsF& metrics, const QString& text) {
  // Rounded up, so that a rectangle given this width is never a fraction too narrow for its text:
  // 71.3 becomes 72.
  return std::ceil(metrics.horizontalAdvance(text));
}

}  // namespace

QString KingdomMapBuildingHoverLabel::tagline(KingdomRealmID realm) {
  // There is no default label, so a compiler can warn when an enumerator has no case here. Such a
  // value gets an empty tagline.
  switch (realm) {
    case KingdomRealmID::family:
      return QStringLiteral("Nestrova, tâches maison, profils");
    case KingdomRealmID::personal:
      return QStringLiteral("Semaine, aujourd'hui, créneaux");
    case KingdomRealmID::factions:
      return QStringLiteral("Salle de guilde, boss, classement, trophées");
    case KingdomRealmID::reminders:
      return QStringLiteral("Rappels ouverts");
    case KingdomRealmID::tickets:
      return QStringLiteral("Linear aujourd'hui, demain Jira/GitHub");
    case KingdomRealmID::deadlines:
      return QStringLiteral("Deadlines et rendez-vous à menace forte");
  }
  return {};
}

QFont KingdomMapBuildingHoverLabel::titleFont() { return Theme::body(11, true); }
QFont KingdomMapBuildingHoverLabel::taglineFont() { return Theme::body(9); }
QFont KingdomMapBuildingHoverLabel::bossFont() { return Theme::body(10, true); }
// Qt 6.4 cannot ask a face for its tabular digits; the rounded face's bold
// digits are close to even.
QFont KingdomMapBuildingHoverLabel::hitPointsFont() { return Theme::body(9, true); }

QStringList KingdomMapBuildingHoverLabel::taglineLines(const QString& text) {
  // The padding comes off both sides: 190 - 2 * 9 leaves 172 points for the text.
  return twoLines(text, taglineFont(), kMaxWidth - 2 * kPadH);
}

bool KingdomMapBuildingHoverLabel::showsBoss() const { return guildSeason && guildSeason->boss.hpLeft != 0; }

QString KingdomMapBuildingHoverLabel::bossName() const {
  if (!guildSeason) return {};
  // Every language other than exactly "fr" gets the English name.
  return language == QLatin1String("fr") ? guildSeason->boss.nameFR : guildSeason->boss.nameEN;
}

QString KingdomMapBuildingHoverLabel::hitPointsText() const {
  if (!guildSeason) return {};
  // The unit follows the language localized() works in, not the `language` field: inside an
  // English scope the text reads "5 / 500 HP" even while the field is still "fr".
  return Format::format(localized("%lld / %lld PV"), {guildSeason->boss.hpLeft, guildSeason->boss.hp});
}

double KingdomMapBuildingHoverLabel::fillRatio() const {
  // The guard keeps a total of zero or less out of the division below.
  if (!guildSeason || guildSeason->boss.hp < 1) return 0;
  // Both operands become doubles first, since 250 / 500 in whole numbers would give 0 instead of
  // 0.5. The clamp turns 800 of 500 into 1 and -20 of 500 into 0.
  return std::clamp(double(guildSeason->boss.hpLeft) / double(guildSeason->boss.hp), 0.0, 1.0);
}

double KingdomMapBuildingHoverLabel::fillWidth(double barWidth) const {
  // The stub wins whenever the share is narrower than it: 1 % of a bar 100 wide is 1, so 4 is
  // returned. A ratio of 0 gives the stub too.
  return std::max(barWidth * fillRatio(), kBarStub);
}

// Works in two passes. The first finds the content's width and the height of each row; the second
// places the card and walks `y` down through it. All the rectangles are in the viewport's
// coordinates.
KingdomMapBuildingHoverLabel::Layout KingdomMapBuildingHoverLabel::layout() const {
  Layout out;
  const KingdomRealmID realm = hotspot.spot.id;
  const QFontMetricsF titleMetrics(titleFont());
  const QFontMetricsF taglineMetrics(taglineFont());
  const double inner = kMaxWidth - 2 * kPadH;

  const QString title = localized(KingdomMapBuildingHotspot::title(realm));
  const double headerHeight = std::max(kSymbol, std::ceil(titleMetrics.height()));
  // The symbol and a gap of 5 come off the width, so the title gets at most 172 - 9 - 5 = 158
  // points. paint() elides a longer one.
  const double titleWidth = std::min(inner - kSymbol - 5, textWidth(titleMetrics, title));
  double contentWidth = kSymbol + 5 + titleWidth;

  out.taglineLines = taglineLines(localized(tagline(realm)));
  double taglineWidth = 0;
  for (const QString& line : out.taglineLines)
    taglineWidth = std::max(taglineWidth, textWidth(taglineMetrics, line));
  contentWidth = std::max(contentWidth, std::min(inner, taglineWidth));
  // Rounded once for the whole block, because paint() steps by the unrounded line spacing: two
  // lines of 12.4 need 24.8, so 25 is reserved.
  const double taglineHeight = std::ceil(taglineMetrics.lineSpacing() * double(out.taglineLines.size()));

  double bossHeight = 0;
  double nameHeight = 0, rowHeight = 0, hpWidth = 0;
  if (showsBoss()) {
    const QFontMetricsF bossMetrics(bossFont());
    const QFontMetricsF hpMetrics(hitPointsFont());
    nameHeight = std::ceil(bossMetrics.height());
    rowHeight = std::max(kBarHeight, std::ceil(hpMetrics.height()));
    hpWidth = textWidth(hpMetrics, hitPointsText());
    // The bar takes what the row leaves; it is given room of its own when
    // nothing else widens the card.
    contentWidth = std::max({contentWidth, std::min(inner, textWidth(bossMetrics, bossName())),
                             std::min(inner, hpWidth + 6 + 60)});
    // These terms mirror the steps `y` takes through the boss section below: gap, divider of 1,
    // gap, name, gap, row. A change to one side has to be made on the other, or the row runs into
    // the bottom padding.
    bossHeight = kSpacing + 1 + kSpacing + nameHeight + kSpacing + rowHeight;
  }

  const double height = kPadV + headerHeight + kSpacing + taglineHeight + bossHeight + kPadV;
  const QRectF area = KingdomMapBuildingHotspot::viewRect(hotspot, viewportSize);
  // Each candidate for contentWidth is held to 172, so the card never grows past 172 + 18 = 190.
  const double width = contentWidth + 2 * kPadH;
  // Over its building, inside the map even for a building the view cuts.
  out.card = QRectF(area.center().x() - width / 2, area.top() - kLift, width, height);
  // An empty viewport has no edges to keep the card within, so it then stays where the building
  // puts it.
  if (!viewportSize.isEmpty())
    out.card = OverlayPlacement::keptInside(out.card, QRectF(QPointF(0, 0), viewportSize), 4);

  // Everything from here on is measured from the card after it was moved inside the viewport.
  // Rectangles computed before that move would be left behind by it.
  const double left = out.card.left() + kPadH;
  double y = out.card.top() + kPadV;
  // Centred on the header's height: in a header 15 high the symbol of 9 starts 3 points down.
  out.symbol = QRectF(left, y + (headerHeight - kSymbol) / 2, kSymbol, kSymbol);
  out.title = QRectF(out.symbol.right() + 5, y, contentWidth - kSymbol - 5, headerHeight);
  y += headerHeight + kSpacing;
  out.tagline = QRectF(left, y, contentWidth, taglineHeight);
  y += taglineHeight;
  if (showsBoss()) {
    y += kSpacing;
    out.divider = QRectF(left, y, contentWidth, 1);
    y += 1 + kSpacing;
    out.bossName = QRectF(left, y, contentWidth, nameHeight);
    y += nameHeight + kSpacing;
    out.hitPoints = QRectF(left, y, hpWidth, rowHeight);
    const double barLeft = out.hitPoints.right() + 6;
    // The bar gets what the points' text and a gap of 6 leave. That is at least 60 wide as long as
    // the text takes no more than 106 of the 172 points.
    out.bar = QRectF(barLeft, y + (rowHeight - kBarHeight) / 2, left + contentWidth - barLeft, kBarHeight);
  }
  return out;
}

void KingdomMapBuildingHoverLabel::paint(QPainter& painter, Appearance appearance) const {
  const Layout l = layout();
  const KingdomRealmID realm = hotspot.spot.id;
  const QColor accent = KingdomSpotLayout::accent(realm).resolve(appearance);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(l.card, 8, 8);
  // The card's shadow: black at 22 %, 4 points down, widening rings for a
  // blur of 8.
  for (int ring = 8; ring >= 1; ring -= 2) {
    // Each ring lies over the larger ones, so the shade builds up towards the card. The factors 1,
    // 3, 5 and 7 of 20 give alphas of 2, 8, 14 and 19 from the outermost ring to the innermost.
    QPainterPath halo;
    halo.addRoundedRect(l.card.adjusted(-ring, -ring + 4, ring, ring + 4), 8 + ring, 8 + ring);
    painter.fillPath(halo, QColor(0, 0, 0, int(255 * 0.22 * (9 - ring) / 20.0)));
  }
  QColor fill = Theme::cardElevated.resolve(appearance);
  fill.setAlphaF(0.94f);
  painter.fillPath(card, fill);
  QColor stroke = accent;
  stroke.setAlphaF(0.5f);
  painter.setPen(QPen(stroke, 1));
  painter.drawPath(card);

  IconCatalogue::paint(painter, l.symbol, KingdomMapBuildingHotspot::symbol(realm), accent);
  painter.setPen(Theme::text.resolve(appearance));
  painter.setFont(titleFont());
  painter.drawText(
      l.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
      QFontMetricsF(titleFont())
          .elidedText(localized(KingdomMapBuildingHotspot::title(realm)), Qt::ElideRight, l.title.width()));
  painter.setPen(Theme::textDim.resolve(appearance));
  painter.setFont(taglineFont());
  const double lineHeight = QFontMetricsF(taglineFont()).lineSpacing();
  for (qsizetype i = 0; i < l.taglineLines.size(); ++i)
    painter.drawText(
        QRectF(l.tagline.left(), l.tagline.top() + lineHeight * double(i), l.tagline.width(), lineHeight),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, l.taglineLines[i]);

  // This has to be the test layout() made: without a boss its divider, name, points and bar
  // rectangles are null.
  if (showsBoss()) {
    QColor divider = Theme::border.resolve(appearance);
    divider.setAlphaF(0.4f);
    painter.fillRect(l.divider, divider);
    painter.setPen(Theme::text.resolve(appearance));
    painter.setFont(bossFont());
    painter.drawText(l.bossName, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(bossFont()).elidedText(bossName(), Qt::ElideRight, l.bossName.width()));
    const QColor ember = Theme::ember.resolve(appearance);
    painter.setPen(ember);
    painter.setFont(hitPointsFont());
    painter.drawText(l.hitPoints, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, hitPointsText());
    // Half the height makes the bar's ends round. On the stub, 4 wide, Qt limits the corner radius
    // to half the width.
    const double r = kBarHeight / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 128));
    painter.drawRoundedRect(l.bar, r, r);
    painter.setBrush(ember);
    painter.drawRoundedRect(QRectF(l.bar.topLeft(), QSizeF(fillWidth(l.bar.width()), kBarHeight)), r, r);
    QColor outline = Theme::border.resolve(appearance);
    outline.setAlphaF(0.6f);
    // Without clearing the brush, the outline's rectangle would be filled with the ember colour
    // along its whole length and hide how far the bar is filled.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, 1));
    painter.drawRoundedRect(l.bar, r, r);
  }
  painter.restore();
}
