/*
 * Moves a number towards a target along a spring, calling onStep_ after each change on the way.
 * setTarget() starts from the current value and subscribes to the tick; step() works from elapsed
 * time, so uneven ticks do not alter the curve, and unsubscribes once settled. Without a tick or
 * with animations off, the target is taken at once.
 */
#include "kingdom/taskmap/kingdom_task_spring.h"

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

KingdomTaskSpring::KingdomTaskSpring(double value, double response, QObject* owner, std::function<void()> onStep)
    : spring_{response, 0.85},
      settling_(spring_.settlingDuration()),
      owner_(owner),
      onStep_(std::move(onStep)),
      value_(value),
      from_(value),
      to_(value) {}

void KingdomTaskSpring::setTarget(double target) {
  if (target == to_ && (moving_ || value_ == target)) return;
  to_ = target;
  if (tick_ == nullptr || !DesktopMotion::animationsEnabled()) {
    if (moving_ && tick_ != nullptr) tick_->unsubscribe(owner_);
    moving_ = false;
    value_ = target;
    if (onStep_) onStep_();
    return;
  }
  // A new target starts from where the value stands now.
  from_ = value_;
  startMs_ = tick_->now();
  moving_ = true;
  tick_->subscribe(owner_, [this](qint64 nowMs) { step(nowMs); });
}

void KingdomTaskSpring::step(qint64 nowMs) {
  const double seconds = double(nowMs - startMs_) / 1000.0;
  if (seconds >= settling_) {
    // Lands exactly on the target, leaving no remainder of the curve.
    value_ = to_;
    moving_ = false;
    tick_->unsubscribe(owner_);
  } else {
    value_ = from_ + (to_ - from_) * spring_.value(seconds);
  }
  if (onStep_) onStep_();
}

// Stops any motion and does not call onStep_.
void KingdomTaskSpring::jump(double value) {
  if (moving_ && tick_ != nullptr) tick_->unsubscribe(owner_);
  moving_ = false;
  value_ = from_ = to_ = value;
}
