/*
 * Pairs the characters of two texts by position and draws them part of the way from one to the
 * other. drawRolling places each glyph from its offset in its own text, while drawCrossFade lays
 * one whole text over the other. Nothing is kept between calls, and the painter gets its opacity
 * back.
 */
#include "calendar/controls/rolling_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace RollingText {

QList<Glyph> glyphs(const QString& from, const QString& to, qreal progress) {
  // Whole characters, an accent with its letter.
  const auto characters = [](const QString& text) {
    QList<std::pair<qsizetype, QString>> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1 && end > start; end = finder.toNextBoundary()) {
      out.append({start, text.mid(start, end - start)});
      start = end;
    }
    return out;
  };
  const auto old = characters(from);
  const auto next = characters(to);
  QList<Glyph> out;
  // Position alone decides, with no search for shifted characters. From "9h00" to "10h00" the
  // first three pairs differ and roll, the fourth (0 and 0) stands still and a last 0 comes in
  // alone.
  for (qsizetype i = 0; i < std::max(old.size(), next.size()); ++i) {
    const bool hasOld = i < old.size();
    const bool hasNext = i < next.size();
    if (hasOld && hasNext && old.at(i).second == next.at(i).second) {
      out.append({next.at(i).second, next.at(i).first, false, 0, 1});
      continue;
    }
    if (hasOld) out.append({old.at(i).second, old.at(i).first, true, -progress, 1 - progress});
    if (hasNext) out.append({next.at(i).second, next.at(i).first, false, 1 - progress, progress});
  }
  return out;
}

namespace {

void drawWhole(QPainter& p, const QRectF& box, int flags, const QString& text, qreal opacity) {
  const qreal base = p.opacity();
  p.setOpacity(base * opacity);
  p.drawText(box, flags, QFontMetricsF(p.font()).elidedText(text, Qt::ElideRight, box.width()));
  p.setOpacity(base);
}

}  // namespace

void drawRolling(QPainter& p, const QRectF& box, int flags, const QString& from, const QString& to,
                 qreal progress) {
  progress = std::clamp<qreal>(progress, 0, 1);
  if (progress >= 1 || from == to) {
    drawWhole(p, box, flags, to, 1);
    return;
  }
  const QFontMetricsF fm(p.font());
  p.save();
  // Glyphs on their way in or out lie partly above or below the line; the clip hides that part.
  p.setClipRect(box, Qt::IntersectClip);
  const qreal base = p.opacity();
  for (const Glyph& glyph : glyphs(from, to, progress)) {
    const QString& source = glyph.old ? from : to;
    // `at` counts UTF-16 units, as left() does, so the advance covers exactly the text before the
    // glyph.
    const qreal x = box.left() + fm.horizontalAdvance(source.left(glyph.at));
    p.setOpacity(base * glyph.opacity);
    // In a box 20 high at progress 0.25 the old character is 5 up and the new one 15 down.
    p.drawText(
        QRectF(x, box.top() + glyph.lift * box.height(), fm.horizontalAdvance(glyph.text) + 1, box.height()),
        (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft, glyph.text);
  }
  p.restore();
}

void drawCrossFade(QPainter& p, const QRectF& box, int flags, const QString& from, const QString& to,
                   qreal progress) {
  progress = std::clamp<qreal>(progress, 0, 1);
  if (progress < 1 && from != to) drawWhole(p, box, flags, from, 1 - progress);
  drawWhole(p, box, flags, to, progress < 1 && from != to ? progress : 1);
}

}  // namespace RollingText
