#pragma once
// The one frame tick that every continuously animated view follows (walking
// sprites, the overlay's scenes), so that all of them advance together and
// the timer runs only while something is animating.

#include <QHash>
#include <QObject>
#include <QTimer>
#include <functional>

class AnimationTick : public QObject {
  Q_OBJECT

 public:
  // `nowMs` gives the current time in milliseconds (a monotonic clock by
  // default); tests hand in their own.
  explicit AnimationTick(std::function<qint64()> nowMs = {}, QObject* parent = nullptr);

  static constexpr int kIntervalMs = 16;

  // Calls `onFrame` with the time of each frame until unsubscribe(owner) or
  // the owner's destruction. One subscription per owner (a second replaces
  // the first).
  void subscribe(QObject* owner, std::function<void(qint64 nowMs)> onFrame);
  void unsubscribe(QObject* owner);

  // The tick's clock now: where an animation starting between two frames
  // takes its start.
  qint64 now() const { return nowMs_(); }

  bool isRunning() const { return timer_.isActive(); }
  int subscriberCount() const { return int(subscribers_.size()); }

  // One frame now (the timer calls it).
  void advance();

 private:
  void updateTimer();

  std::function<qint64()> nowMs_;
  QTimer timer_;
  QHash<QObject*, std::function<void(qint64)>> subscribers_;
  QHash<QObject*, QMetaObject::Connection> destroyedConnections_;
};
