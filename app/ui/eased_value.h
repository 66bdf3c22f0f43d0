#pragma once
// A number that eases from where it stands to a target over a fixed time,
// following the shared animation tick only while it moves: the folds of
// the sidebar, the page turned by the quick-add bar, the rows of the
// quick-add preview. Without a tick, or when the desktop asks for no
// motion, it lands on its target at once.

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <functional>

#include "app/ui/spring_easing.h"

class AnimationTick;

class EasedValue : public QObject {
  Q_OBJECT

 public:
  // A tick that goes before the value leaves it landing at once.
  EasedValue(AnimationTick* tick, int durationMs, QEasingCurve curve, qreal value = 0,
             QObject* parent = nullptr);
  // Follows the spring from release until it settles (it may overshoot the
  // target on the way).
  EasedValue(AnimationTick* tick, const Spring& spring, qreal value = 0, QObject* parent = nullptr);

  // Sets off towards `target` from the value of the moment, over the whole
  // duration; a target already aimed at changes nothing.
  void moveTo(qreal target);
  // Stands at `value` without moving.
  void jumpTo(qreal value);
  // Follows `tick` from now on (none: every move lands at once); a move
  // under way lands on its target first.
  void setTick(AnimationTick* tick);

  qreal value() const { return value_; }
  qreal target() const { return target_; }
  bool moving() const { return moving_; }

 signals:
  // After each change of the value, the last one on the target.
  void moved();

 private:
  void frame(qint64 nowMs);

  QPointer<AnimationTick> tick_;
  int durationMs_;
  std::function<qreal(qreal)> curve_;  // progress 0..1 to share of the way
  qreal value_;
  qreal from_;
  qreal target_;
  qint64 startMs_ = 0;
  bool moving_ = false;
};
