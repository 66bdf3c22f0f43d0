#include "app/ui/animation_tick.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

// The window that shows what `owner` draws: the one of the nearest widget
// among the owner and its parents; none for an owner outside any widget.
const QWidget* windowOf(const QObject* owner) {
  const QObject* object = owner;
  while (object && !object->isWidgetType()) object = object->parent();
  return object ? static_cast<const QWidget*>(object)->window() : nullptr;
}

}  // namespace

AnimationTick::AnimationTick(std::function<qint64()> nowMs, QObject* parent)
    : QObject(parent), nowMs_(std::move(nowMs)) {
  if (!nowMs_) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    nowMs_ = [clock] { return clock->elapsed(); };
  }
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &AnimationTick::advance);
  // Only a change seen while the tick lives counts: a tick made while no
  // window has the focus yet plays as soon as it is followed.
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setApplicationActive(state == Qt::ApplicationActive); });
  }
}

void AnimationTick::subscribe(QObject* owner, std::function<void(qint64)> onFrame) {
  if (!owner || !onFrame) return;
  add(owner, {std::move(onFrame), {}, 0});
}

void AnimationTick::subscribeAt(QObject* owner, qint64 dueMs, std::function<qint64(qint64)> onFrame) {
  if (!owner || !onFrame) return;
  add(owner, {{}, std::move(onFrame), dueMs});
}

void AnimationTick::add(QObject* owner, Subscriber subscriber) {
  if (!destroyedConnections_.contains(owner)) {
    destroyedConnections_.insert(
        owner, connect(owner, &QObject::destroyed, this, [this, owner] { unsubscribe(owner); }));
  }
  subscriber.generation = ++generations_;
  subscribers_.insert(owner, std::move(subscriber));
  watchWindowOf(owner);
  updateTimer();
}

void AnimationTick::unsubscribe(QObject* owner) {
  subscribers_.remove(owner);
  if (const auto it = destroyedConnections_.find(owner); it != destroyedConnections_.end()) {
    disconnect(*it);
    destroyedConnections_.erase(it);
  }
  updateTimer();
}

void AnimationTick::watchWindowOf(QObject* owner) {
  auto* window = const_cast<QWidget*>(windowOf(owner));
  if (!window || watchedWindows_.contains(window)) return;
  // Forgotten windows go first: an address may come back for another.
  watchedWindows_.removeIf([](const auto& entry) { return entry.value().isNull(); });
  watchedWindows_.insert(window, window);
  window->installEventFilter(this);
}

bool AnimationTick::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide:
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) updateTimer();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void AnimationTick::setApplicationActive(bool active) {
  if (applicationLeft_ == !active) return;
  applicationLeft_ = !active;
  updateTimer();
}

bool AnimationTick::isOutOfSight(const QObject* owner) const {
  const QWidget* window = windowOf(owner);
  if (!window) return false;
  if (window->isMinimized()) return true;
  // Hidden after being shown; a window never shown may be drawn into a
  // picture, and plays.
  if (window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
  return applicationLeft_ && !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void AnimationTick::advance() {
  const qint64 now = nowMs_();
  // A frame callback may unsubscribe anyone, itself included, or subscribe
  // again.
  const auto owners = subscribers_.keys();
  for (QObject* owner : owners) {
    const auto it = subscribers_.constFind(owner);
    if (it == subscribers_.constEnd() || isOutOfSight(owner)) continue;
    if (it->everyFrame) {
      const auto onFrame = it->everyFrame;  // a copy: the call may remove the entry
      onFrame(now);
      continue;
    }
    // A timer may wake a millisecond early.
    if (it->dueMs > now + 1) continue;
    const auto onFrame = it->stepped;
    const quint64 generation = it->generation;
    const qint64 next = onFrame(now);
    const auto after = subscribers_.find(owner);
    // Left, or subscribed anew, during the call: that stands.
    if (after == subscribers_.end() || after->generation != generation) continue;
    if (next < 0) {
      unsubscribe(owner);
    } else {
      after->dueMs = std::max(next, now + 1);
    }
  }
  updateTimer();
}

void AnimationTick::updateTimer() {
  bool everyFrame = false;
  std::optional<qint64> firstDue;
  for (auto it = subscribers_.cbegin(); it != subscribers_.cend(); ++it) {
    if (isOutOfSight(it.key())) continue;
    if (it->everyFrame) {
      everyFrame = true;
      break;
    }
    firstDue = std::min(firstDue.value_or(it->dueMs), it->dueMs);
  }
  if (everyFrame) {
    if (isRunningEveryFrame()) return;
    timer_.setSingleShot(false);
    timer_.start(kIntervalMs);
  } else if (firstDue) {
    timer_.setSingleShot(true);
    timer_.start(int(std::clamp<qint64>(*firstDue - nowMs_(), 0, 60'000)));
  } else {
    timer_.stop();
  }
}
