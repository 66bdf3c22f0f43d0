#pragma once
// The heading of a section or card of the fight sheets: the text in capitals,
// small, bold and spaced, in the dim text colour.

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace ScourgeSectionLabel {

// Upper-cased for display, accents kept (é as É); the caller keeps its text.
QString displayed(const QString& text);
QFont font();
qreal height();
// Wraps when the width runs out; returns the height drawn.
qreal paint(QPainter& painter, const QRectF& rect, const QString& text, const QWidget* widget);

}  // namespace ScourgeSectionLabel
