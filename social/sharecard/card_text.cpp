#include "social/sharecard/card_text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

namespace CardText {

QFont emoji(qreal size) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // The colour face first: a character that a black-and-white face also
  // has ("⚔" of "⚔️") would otherwise come from that face. What it lacks
  // ("—") comes from the system face.
  font.setFamilies({QStringLiteral("Noto Color Emoji"), font.family()});
  font.setPixelSize(qMax(1, qRound(size)));
  return font;
}

QFont tracked(QFont font, qreal tracking) {
  font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  return font;
}

qreal width(const QString& text, const QFont& font) { return QFontMetricsF(font).horizontalAdvance(text); }

qreal height(const QFont& font) { return QFontMetricsF(font).height(); }

void drawElided(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                const QColor& color, Qt::Alignment align) {
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(rect, int(align) | Qt::TextSingleLine,
                   QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width()));
}

}  // namespace CardText
