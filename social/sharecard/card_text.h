#pragma once
// How the character card and its sheet set their texts: emoji in the
// system font, letter tracking, measures, and one elided line.

#include <QFont>
#include <QRectF>
#include <QString>

class QColor;
class QPainter;

namespace CardText {

// The emoji face at `size` pixels, the system font for what it lacks.
QFont emoji(qreal size);
// `font` with `tracking` pixels after each letter.
QFont tracked(QFont font, qreal tracking);
qreal width(const QString& text, const QFont& font);
qreal height(const QFont& font);
// Figures set tabular: each of the digits 0 to 9 in a cell as wide as the
// widest of them, centred there, so that numbers of a card line up and do
// not shift as they change; the other characters keep their own advance.
qreal tabularWidth(const QString& text, const QFont& font);
// The text cut short with an ellipsis until its tabular width fits.
QString elidedTabular(const QString& text, const QFont& font, qreal width);
void drawTabular(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                 const QColor& color, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// One line in `rect`, cut short with an ellipsis when it does not fit.
void drawElided(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                const QColor& color, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace CardText
