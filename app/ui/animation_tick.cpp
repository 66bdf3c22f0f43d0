#include "app/ui/animation_tick.h"

#include <QElapsedTimer>

AnimationTick::AnimationTick(std::function<qint64()> nowMs, QObject* parent)
    : QObject(parent), nowMs_(std::move(nowMs)) {
  if (!nowMs_) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    nowMs_ = [clock] { return clock->elapsed(); };
  }
  timer_.setInterval(kIntervalMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &AnimationTick::advance);
}

void AnimationTick::subscribe(QObject* owner, std::function<void(qint64)> onFrame) {
  if (!owner || !onFrame) return;
  if (!destroyedConnections_.contains(owner)) {
    destroyedConnections_.insert(
        owner, connect(owner, &QObject::destroyed, this, [this, owner] { unsubscribe(owner); }));
  }
  subscribers_.insert(owner, std::move(onFrame));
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

void AnimationTick::advance() {
  const qint64 now = nowMs_();
  // A frame callback may unsubscribe anyone, itself included.
  const auto owners = subscribers_.keys();
  for (QObject* owner : owners) {
    const auto it = subscribers_.constFind(owner);
    if (it == subscribers_.constEnd()) continue;
    const auto onFrame = *it;  // a copy: the call may remove the entry
    onFrame(now);
  }
}

void AnimationTick::updateTimer() {
  if (subscribers_.isEmpty()) {
    timer_.stop();
  } else if (!timer_.isActive()) {
    timer_.start();
  }
}
