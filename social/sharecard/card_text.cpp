/*
 * Measures, shortens and draws single lines of text, either with the font's own advances or with
 * digits set in equal cells. The tabular functions all cut the text with runs() and size the
 * digits with figureCell(), so a width measured by one is the width another draws; a change to
 * either helper reaches them all. elidedTabular() only returns the shortened string, while
 * drawElided() shortens and draws in one call.
 */
#include "social/sharecard/card_text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace CardText {

QFont emoji(qreal size) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // The colour face first: a character that a black-and-white face also
  // has ("⚔" of "⚔️") would otherwise come from that face. What it lacks
  // ("—") comes from the system face.
  font.setFamilies({QStringLiteral("Noto Color Emoji"), font.family()});
  // Qt wants a pixel size above zero, so a size of 0.3, which rounds to 0, becomes 1.
  font.setPixelSize(qMax(1, qRound(size)));
  return font;
}

QFont tracked(QFont font, qreal tracking) {
  font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  return font;
}

qreal width(const QString& text, const QFont& font) { return QFontMetricsF(font).horizontalAdvance(text); }

qreal height(const QFont& font) { return QFontMetricsF(font).height(); }

namespace {

// Only ASCII digits count as figures; digits of other scripts stay in the runs of ordinary
// characters.
bool isFigure(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

qreal figureCell(const QFontMetricsF& metrics) {
  qreal widest = 0;
  for (char d = '0'; d <= '9'; ++d) widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(d)));
  return widest;
}

// The text cut into runs: each figure alone, the other characters together.
QStringList runs(const QString& text) {
  // "12 XP" gives "1", "2" and " XP"; an empty text gives no runs. Each run holds at least one
  // character, because end starts at i + 1, and the callers rely on that when they read
  // run.front().
  QStringList out;
  for (qsizetype i = 0; i < text.size();) {
    qsizetype end = i + 1;
    if (!isFigure(text.at(i)))
      while (end < text.size() && !isFigure(text.at(end))) ++end;
    out.append(text.mid(i, end - i));
    i = end;
  }
  return out;
}

}  // namespace

qreal tabularWidth(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  // "1 / 120 XP" measures four cells plus the advances of " / " and " XP", so it is as wide as "9
  // / 480 XP".
  const qreal cell = figureCell(metrics);
  qreal total = 0;
  for (const QString& run : runs(text))
    total += isFigure(run.front()) ? cell : metrics.horizontalAdvance(run);
  return total;
}

QString elidedTabular(const QString& text, const QFont& font, qreal width) {
  if (tabularWidth(text, font) <= width) return text;
  const QString ellipsis(QChar(0x2026));
  QString kept = text;
  while (!kept.isEmpty()) {
    // A character outside the 16-bit range, such as many emoji, takes two QChars; both go
    // together, so that no lone surrogate is left before the ellipsis.
    kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
    if (tabularWidth(kept + ellipsis, font) <= width) return kept + ellipsis;
  }
  // Reached when even the bare ellipsis is too wide: it is returned all the same, so the result
  // can exceed a very small width.
  return ellipsis;
}

void drawTabular(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                 const QColor& color, Qt::Alignment align) {
  // The font and pen stay set on the painter after the call; a caller that needs its own back has
  // to save them.
  painter.setFont(font);
  painter.setPen(color);
  const QFontMetricsF metrics(font);
  const qreal cell = figureCell(metrics);
  const qreal total = tabularWidth(text, font);
  // The start is worked out from the total, since the runs are drawn one by one: right-aligned, a
  // text 40 wide in a rect ending at 100 starts at 60.
  qreal x = rect.left();
  if (align & Qt::AlignRight)
    x = rect.right() - total;
  else if (align & Qt::AlignHCenter)
    x = rect.center().x() - total / 2;
  // Only the vertical part of the alignment goes to each run, as x already holds the horizontal
  // one. TextDontClip lets glyphs reach past their narrow cell.
  const int vertical = int(align & Qt::AlignVertical_Mask) | Qt::TextSingleLine | Qt::TextDontClip;
  for (const QString& run : runs(text)) {
    const bool figure = isFigure(run.front());
    const qreal w = figure ? cell : metrics.horizontalAdvance(run);
    painter.drawText(QRectF(x, rect.top(), w, rect.height()), vertical | (figure ? Qt::AlignHCenter : Qt::AlignLeft),
                     run);
    x += w;
  }
}

void drawElided(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                const QColor& color, Qt::Alignment align) {
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(rect, int(align) | Qt::TextSingleLine,
                   QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width()));
}

}  // namespace CardText
