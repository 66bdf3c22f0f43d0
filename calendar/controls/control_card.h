#pragma once
// The card the quick-add controls are drawn on: a rounded rectangle of
// radius 12 filled with the card colour, stroked 2 pixels in the border
// colour once the content is drawn.

#include <QPainterPath>

class QPainter;
class QWidget;

QPainterPath fillControlCard(QPainter& p, const QWidget* widget);
void strokeControlCard(QPainter& p, const QWidget* widget, const QPainterPath& shape);
