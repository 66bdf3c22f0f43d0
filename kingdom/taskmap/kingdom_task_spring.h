#pragma once
// One number of the household task map that springs to its new value on
// the shared animation tick (a hover's scale, a pill's opacity), damped at
// 0.85; at once without a tick or when the desktop turns animations off.

#include <QObject>
#include <functional>

#include "app/ui/spring_easing.h"

class AnimationTick;

class KingdomTaskSpring {
 public:
  // `owner` holds the tick's subscription (one per owner); `onStep` is told
  // each new value.
  KingdomTaskSpring(double value, double response, QObject* owner, std::function<void()> onStep);

  void setTick(AnimationTick* tick) { tick_ = tick; }
  double value() const { return value_; }
  double target() const { return to_; }
  bool isMoving() const { return moving_; }
  void setTarget(double target);
  // Stands at `value` at once, stopping any move.
  void jump(double value);

 private:
  void step(qint64 nowMs);

  Spring spring_;
  double settling_;
  QObject* owner_;
  std::function<void()> onStep_;
  AnimationTick* tick_ = nullptr;
  double value_;
  double from_;
  double to_;
  qint64 startMs_ = 0;
  bool moving_ = false;
};
