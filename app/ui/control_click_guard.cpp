#include "app/ui/control_click_guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

namespace {

constexpr const char* kItemProperty = "kelvaraCompletes";

}  // namespace

ControlClickGuard::ControlClickGuard(QWidget* surface, const Clock& clock)
    : QObject(surface), surface_(surface), guard_(clock) {
  // The pointer's moves reach no widget that does not track them, and a
  // menu is a window of its own: only the application sees them all.
  QCoreApplication::instance()->installEventFilter(this);
}

void ControlClickGuard::mark(QObject* control, const QString& item) {
  control->setProperty(kItemProperty, item.isEmpty() ? QVariant() : QVariant(item));
}

QString ControlClickGuard::markOf(const QObject* control) {
  return control->property(kItemProperty).toString();
}

QCoro::Task<> ControlClickGuard::complete(QString item, std::function<QCoro::Task<>()> completion) {
  if (guard_.holds(item) || !completion) co_return;
  QPointer<ControlClickGuard> self(this);
  guard_.hold(item);
  co_await completion();
  if (self) guard_.release(item);
}

bool ControlClickGuard::belongs(const QWidget* widget) const {
  // Across windows: a menu's parent is the control it drops from.
  for (; widget; widget = widget->parentWidget())
    if (widget == surface_) return true;
  return false;
}

QString ControlClickGuard::itemOf(QWidget* widget, const QPointF& global) const {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* menu = qobject_cast<QMenu*>(w)) {
      const QAction* action = menu->actionAt(menu->mapFromGlobal(global.toPoint()));
      return action ? markOf(action) : QString();
    }
    if (QString item = markOf(w); !item.isEmpty()) return item;
    if (w == surface_) break;
  }
  return {};
}

QString ControlClickGuard::itemAt(const QPointF& global) const {
  const QPoint point = global.toPoint();
  for (auto menu = menus_.crbegin(); menu != menus_.crend(); ++menu) {
    if (*menu && (*menu)->isVisible() && (*menu)->geometry().contains(point)) return itemOf(*menu, global);
  }
  if (!surface_->isVisible()) return {};
  QWidget* window = surface_->window();
  const QPoint local = window->mapFromGlobal(point);
  QWidget* under = window->childAt(local);
  if (!under && window->rect().contains(local)) under = window;
  return under && belongs(under) ? itemOf(under, global) : QString();
}

void ControlClickGuard::lookAgainLater() {
  if (lookPending_) return;
  lookPending_ = true;
  // Once the layouts that follow the change have run.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (lookPending_) lookAgain();
      },
      Qt::QueuedConnection);
}

void ControlClickGuard::lookAgain() {
  lookPending_ = false;
  if (const auto& pointer = guard_.pointer()) guard_.laidOut(itemAt(*pointer));
}

bool ControlClickGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
      break;
    default:
      return false;
  }
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (secondClickOf_ && takesSecondClick(widget, event)) return true;
  if (!belongs(widget)) {
    // The release of a second click taken outside the surface goes too.
    if (event->type() != QEvent::MouseButtonRelease || !refused_ || refused_ != widget) return false;
    refused_ = nullptr;
    return true;
  }
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
      if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menus_.removeAll(menu);
        menus_.removeAll(nullptr);
        if (event->type() == QEvent::Show) {
          // Placed before it shows: whatever of it opened under the pointer
          // is new there now.
          menus_.append(menu);
          lookAgain();
          return false;
        }
      }
      lookAgainLater();
      return false;
    case QEvent::Move:
    case QEvent::Resize:
      lookAgainLater();
      return false;
    default:
      return pointerEvent(widget, event);
  }
}

bool ControlClickGuard::pointerEvent(QWidget* widget, QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      // Also sent when a menu or a window over the surface closed, or the
      // surface came under a pointer that did not move.
      if (widget == surface_) {
        if (lookPending_) lookAgain();
        const QPointF at = static_cast<QEnterEvent*>(event)->globalPosition();
        guard_.pointerArrived(at, itemAt(at));
      }
      return false;
    case QEvent::Leave:
      // Into one of its own menus the pointer stays in reach.
      if (widget == surface_ && std::none_of(menus_.cbegin(), menus_.cend(), [](const QPointer<QMenu>& menu) {
            return menu && menu->isVisible();
          }))
        guard_.pointerLeft();
      return false;
    case QEvent::MouseButtonRelease:
      if (!refused_ || refused_ != widget) return false;
      refused_ = nullptr;
      return true;
    default:
      break;
  }
  const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
  if (lookPending_) lookAgain();
  // Where the pointer is, not which widget the event reached: an event a
  // control lets pass goes on to its parents.
  const QString item = itemAt(at);
  guard_.pointerMoved(at, item);
  if (event->type() == QEvent::MouseMove) return false;
  const bool marked = !item.isEmpty() && itemOf(widget, at) == item;
  const bool refused = marked && !guard_.admits(item, at);
  refused_ = refused ? widget : nullptr;
  // A completion's press: the second click of its double click goes nowhere,
  // whatever comes under the pointer meanwhile.
  if (marked && !refused && event->type() == QEvent::MouseButtonPress) secondClickOf_ = at;
  return refused;
}

bool ControlClickGuard::takesSecondClick(QWidget* widget, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
      break;
    default:
      return false;
  }
  if (widget->window() != surface_->window()) return false;
  const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
  const bool still = (at - *secondClickOf_).manhattanLength() <= ClickGuard::kStillDistance;
  if (event->type() == QEvent::MouseMove) {
    if (!still) secondClickOf_.reset();
    return false;
  }
  // A new press is a click of its own; the double click's second is taken.
  const bool second = event->type() == QEvent::MouseButtonDblClick && still;
  secondClickOf_.reset();
  if (second) refused_ = widget;
  return second;
}
