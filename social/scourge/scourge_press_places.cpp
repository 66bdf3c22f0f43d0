/*
 * Matches the pointer against rectangles a painted widget has recorded, to choose its cursor and
 * to show or take down its tooltip.
 */
#include "social/scourge/scourge_press_places.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace ScourgePressPlaces {

void followPointer(QWidget* widget, bool overPlace) {
  widget->setCursor(overPlace ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool showTip(QWidget* widget, const QHelpEvent* event, const QList<QRectF>& rects,
             const std::function<QString(qsizetype)>& tip) {
  for (qsizetype i = 0; i < rects.size(); ++i) {
    if (!rects.at(i).contains(event->pos())) continue;
    // The event's pos() is in the widget's coordinates, like the rects, while showText wants the
    // screen position. Given the rect, Qt hides the tip once the pointer leaves it.
    QToolTip::showText(event->globalPos(), tip(i), widget, rects.at(i).toRect());
    return true;
  }
  return false;
}

bool noTip(QEvent* event) {
  QToolTip::hideText();
  // Returning true only reports the event as dealt with; the ignored flag is what lets Qt offer
  // the tooltip event to the parent widget.
  event->ignore();
  return true;
}

}  // namespace ScourgePressPlaces
