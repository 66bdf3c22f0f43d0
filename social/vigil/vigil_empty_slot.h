#pragma once
// A free place around the fire: the room of a name, a dashed square with a
// plus, and the word "libre".

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace VigilEmptySlot {

qreal height();
void paint(QPainter& painter, const QRectF& slot, const QString& word, const QWidget* widget);

}  // namespace VigilEmptySlot
