#pragma once
// A rotation that turns a full circle every period while it runs, following
// the shared animation tick, and eases back to rest when it stops: the
// card's refresh arrow and the busy marks of its answer buttons. Without a
// tick, or when the desktop asks for no motion, it stays at rest.

#include <QObject>

class AnimationTick;

class SpinningAngle : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPeriodMs = 700;
  static constexpr int kSettleMs = 250;

  // The tick, when given, must outlive the angle.
  explicit SpinningAngle(AnimationTick* tick, QObject* parent = nullptr);

  void setRunning(bool running);
  bool isRunning() const { return running_; }
  // Degrees, clockwise, in [0, 360).
  qreal degrees() const { return degrees_; }

 signals:
  void moved();

 private:
  void frame(qint64 nowMs);

  AnimationTick* tick_;
  bool running_ = false;
  qint64 startMs_ = 0;
  qreal degrees_ = 0;
  qreal settleFrom_ = 0;
};
