#include "calendar/card/spinning_angle.h"

#include <QEasingCurve>
#include <cmath>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

SpinningAngle::SpinningAngle(AnimationTick* tick, QObject* parent) : QObject(parent), tick_(tick) {}

void SpinningAngle::setRunning(bool running) {
  if (running_ == running) return;
  running_ = running;
  if (!tick_) return;
  if (!DesktopMotion::animationsEnabled()) {
    // No motion: the mark stands at rest, and the tick is left alone.
    tick_->unsubscribe(this);
    if (degrees_ != 0) {
      degrees_ = 0;
      emit moved();
    }
    return;
  }
  startMs_ = tick_->now();
  settleFrom_ = degrees_;
  tick_->subscribe(this, [this](qint64 now) { frame(now); });
}

void SpinningAngle::frame(qint64 nowMs) {
  const qint64 elapsed = qMax<qint64>(0, nowMs - startMs_);
  if (running_) {
    // Picks up from where a settle left it, one turn per period.
    degrees_ =
        std::fmod(settleFrom_ + 360.0 * qreal(elapsed % (qint64(kPeriodMs) * 1000)) / kPeriodMs, 360.0);
  } else if (elapsed >= kSettleMs) {
    degrees_ = 0;
    tick_->unsubscribe(this);
  } else {
    // Back the short way round.
    const qreal from = settleFrom_ > 180 ? settleFrom_ - 360 : settleFrom_;
    const qreal left = 1 - QEasingCurve(QEasingCurve::OutCubic).valueForProgress(qreal(elapsed) / kSettleMs);
    degrees_ = from * left < 0 ? from * left + 360 : from * left;
  }
  emit moved();
}
