/*
 * Forwards pointer events to callbacks its owner may leave unset; onClick must be set before the
 * widget shows, since showEvent derives the focus policy from it.
 */
#include "app/ui/hot_spot.h"

#include <QEnterEvent>
#include <QMouseEvent>

HotSpot::HotSpot(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
}

void HotSpot::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // By the time it shows, its owner has said whether it takes clicks.
  setFocusPolicy(onClick ? Qt::TabFocus : Qt::NoFocus);
}

void HotSpot::enterEvent(QEnterEvent*) {
  if (onHover) onHover(true);
}

void HotSpot::leaveEvent(QEvent*) {
  if (onHover) onHover(false);
}

void HotSpot::mouseReleaseEvent(QMouseEvent* event) {
  // The widget keeps receiving a drag begun inside it, so the release may lie outside.
  if (onClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick();
}
