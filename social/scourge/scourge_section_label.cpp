/*
 * Measures and draws a word-wrapped heading, both through the same font(), so that a line measured
 * beforehand matches the line painted.
 */
#include "social/scourge/scourge_section_label.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/ui/theme.h"
#include "rules/core/text.h"

namespace ScourgeSectionLabel {

QString displayed(const QString& text) { return Text::uppercased(text); }

QFont font() {
  QFont f = Theme::body(10, true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  return f;
}

// The height of a single line; a heading that wraps is taller, and only the result of paint()
// tells by how much.
qreal height() { return QFontMetricsF(font()).height(); }

qreal paint(QPainter& painter, const QRectF& rect, const QString& text, const QWidget* widget) {
  painter.save();
  painter.setFont(font());
  painter.setPen(Theme::color(Theme::textDim, widget));
  // drawText fills this with the bounds of the text as laid out, so the height returned is the one
  // really used and not the huge allowance passed in.
  QRectF drawn;
  // The rect gives the width; the text takes the height it needs.
  painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), std::max<qreal>(rect.height(), 1e6)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, displayed(text), &drawn);
  painter.restore();
  return drawn.height();
}

}  // namespace ScourgeSectionLabel
