/*
 * Computes an animated number from the tick's clock. moveTo records the starting value and time
 * and subscribes; each frame derives the value afresh from elapsed time, so late or missed ticks
 * add no drift. The final frame unsubscribes, while jumpTo ends a move early.
 */
#include "app/ui/eased_value.h"

#include <cmath>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

EasedValue::EasedValue(AnimationTick* tick, int durationMs, QEasingCurve curve, qreal value, QObject* parent)
    : QObject(parent),
      tick_(tick),
      durationMs_(durationMs),
      curve_([curve = std::move(curve)](qreal p) { return curve.valueForProgress(p); }),
      value_(value),
      from_(value),
      target_(value) {}

// Progress is turned back into seconds for the spring: with a settling time of 0.4 s, the duration
// is 400 ms and progress 0.5 reads the spring at 0.2 s.
EasedValue::EasedValue(AnimationTick* tick, const Spring& spring, qreal value, QObject* parent)
    : QObject(parent),
      tick_(tick),
      durationMs_(int(std::lround(spring.settlingDuration() * 1000))),
      curve_([spring, seconds = spring.settlingDuration()](qreal p) { return spring.value(p * seconds); }),
      value_(value),
      from_(value),
      target_(value) {}

void EasedValue::moveTo(qreal target) {
  if (target == target_) return;
  target_ = target;
  if (!tick_ || durationMs_ <= 0 || !DesktopMotion::animationsEnabled()) {
    jumpTo(target);
    return;
  }
  from_ = value_;
  startMs_ = tick_->now();
  moving_ = true;
  tick_->subscribe(this, [this](qint64 now) { frame(now); });
}

void EasedValue::jumpTo(qreal value) {
  if (moving_ && tick_) tick_->unsubscribe(this);
  moving_ = false;
  target_ = value;
  from_ = value;
  if (value_ == value) return;
  value_ = value;
  emit moved();
}

void EasedValue::setTick(AnimationTick* tick) {
  if (tick == tick_) return;
  if (moving_) jumpTo(target_);
  tick_ = tick;
}

void EasedValue::frame(qint64 nowMs) {
  const qreal t = qreal(nowMs - startMs_) / durationMs_;
  if (t >= 1) {
    moving_ = false;
    // Assigned outright, so the end is exact whatever the curve returns at 1.
    value_ = target_;
    tick_->unsubscribe(this);
  } else {
    value_ = from_ + (target_ - from_) * curve_(qMax<qreal>(0, t));
  }
  emit moved();
}
