#include "kingdom/shell/kingdom_click_through.h"

#include <QChildEvent>
#include <QEvent>
#include <QRegion>
#include <QWidget>

KingdomClickThrough::KingdomClickThrough(QWidget* layer) : QObject(layer), layer_(layer) {
  layer_->installEventFilter(this);
  for (QObject* child : layer_->children()) {
    if (child->isWidgetType()) child->installEventFilter(this);
  }
  update();
}

KingdomClickThrough* KingdomClickThrough::install(QWidget* layer) { return new KingdomClickThrough(layer); }

void KingdomClickThrough::scheduleUpdate() {
  if (pending_) return;
  pending_ = true;
  QMetaObject::invokeMethod(this, &KingdomClickThrough::update, Qt::QueuedConnection);
}

void KingdomClickThrough::update() {
  pending_ = false;
  QRegion region;
  for (QObject* child : layer_->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && !widget->isHidden() && !widget->testAttribute(Qt::WA_TransparentForMouseEvents))
      region += widget->geometry();
  }
  region &= layer_->rect();
  // An empty mask would mean no mask at all: the whole layer would catch
  // the clicks. With nothing to click, it lets every click through.
  layer_->setAttribute(Qt::WA_TransparentForMouseEvents, region.isEmpty());
  if (region.isEmpty()) {
    layer_->clearMask();
  } else {
    layer_->setMask(region);
  }
}

bool KingdomClickThrough::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (watched == layer_) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
      }
      scheduleUpdate();
      break;
    case QEvent::ChildRemoved:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (watched == layer_ || watched->parent() == layer_) scheduleUpdate();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
