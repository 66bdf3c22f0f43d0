#include "app/ui/click_guard.h"

#include "platform/clock/clock.h"

void ClickGuard::pointerMoved(const QPointF& point, const QString& item) {
  pointer_ = point;
  under_ = item;
  if (settleSinceMs_ && (point - settleFrom_).manhattanLength() > kStillDistance) settleSinceMs_.reset();
}

void ClickGuard::pointerArrived(const QPointF& point, const QString& item) {
  pointer_ = point;
  under_ = item;
  settle(point);
}

void ClickGuard::pointerLeft() {
  pointer_.reset();
  under_.clear();
  settleSinceMs_.reset();
}

void ClickGuard::laidOut(const QString& item) {
  if (!pointer_ || item == under_) return;
  under_ = item;
  settle(*pointer_);
}

void ClickGuard::settle(const QPointF& point) {
  settleSinceMs_ = clock_.now().toMSecsSinceEpoch();
  settleFrom_ = point;
}

bool ClickGuard::admits(const QString& item, const QPointF& point) const {
  if (held_.contains(item)) return false;
  if (!settleSinceMs_ || (point - settleFrom_).manhattanLength() > kStillDistance) return true;
  // A clock set back counts as time passed: the guard never stays shut.
  const qint64 elapsed = clock_.now().toMSecsSinceEpoch() - *settleSinceMs_;
  return elapsed < 0 || elapsed >= kSettle.count();
}
