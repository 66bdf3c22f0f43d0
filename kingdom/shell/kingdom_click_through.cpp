/*
 * One object filters the events of both the layer and its native window. The layer's events only
 * tell when the window may have changed; the window's events give the pointer's position, from
 * which the layer's transparency for the mouse is set anew.
 */
#include "kingdom/shell/kingdom_click_through.h"

#include <QDropEvent>
#include <QEvent>
#include <QPointerEvent>
#include <QRegion>
#include <QWidget>
#include <QWindow>

KingdomClickThrough::KingdomClickThrough(QWidget* layer) : QObject(layer), layer_(layer) {
  // Until the pointer comes over one of its children, the layer lets it by.
  layer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  layer_->installEventFilter(this);
  watchWindow();
}

KingdomClickThrough* KingdomClickThrough::install(QWidget* layer) { return new KingdomClickThrough(layer); }

// Only direct children are tested, so a plain container child takes the pointer over its whole
// rectangle or mask, whatever it holds.
bool KingdomClickThrough::takes(const QPoint& point) const {
  if (!layer_->isVisible() || !layer_->rect().contains(point)) return false;
  for (QObject* child : layer_->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow() || widget->isHidden() ||
        widget->testAttribute(Qt::WA_TransparentForMouseEvents))
      continue;
    // For a 40 by 40 child at (100, 100), the point (120, 120) becomes (20, 20) and is inside;
    // (150, 60) becomes (50, -40) and is not.
    const QPoint local = point - widget->pos();
    if (!widget->rect().contains(local)) continue;
    const QRegion mask = widget->mask();
    // An empty mask means that none is set, so the whole rectangle counts.
    if (mask.isEmpty() || mask.contains(local)) return true;
  }
  return false;
}

void KingdomClickThrough::watchWindow() {
  // Null until the native window is created, which is why the layer's Show event calls this again.
  QWindow* window = layer_->window()->windowHandle();
  if (window == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
}

void KingdomClickThrough::follow(const QPointF& windowPoint) {
  const bool through = !takes(layer_->mapFrom(layer_->window(), windowPoint.toPoint()));
  if (layer_->testAttribute(Qt::WA_TransparentForMouseEvents) != through)
    layer_->setAttribute(Qt::WA_TransparentForMouseEvents, through);
}

bool KingdomClickThrough::eventFilter(QObject* watched, QEvent* event) {
  if (watched == layer_) {
    // Shown again, perhaps in another window.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) watchWindow();
  } else if (watched == window_) {
    if (event->isPointerEvent()) {
      auto* pointer = static_cast<QPointerEvent*>(event);
      if (pointer->pointCount() > 0) follow(pointer->point(0).position());
    } else if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
               event->type() == QEvent::Drop) {
      // Drag enter and drag move events derive from QDropEvent, so one cast serves all three
      // types.
      follow(static_cast<QDropEvent*>(event)->position());
    }
  }
  return QObject::eventFilter(watched, event);
}
