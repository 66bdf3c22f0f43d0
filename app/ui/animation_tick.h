#pragma once
// The one frame tick that every continuously animated view follows (walking
// sprites, the overlay's scenes), so that all of them advance together and
// the timer runs only while something is animating.
//
// What moves by steps (a swing drawn in whole pixels) asks for a frame only
// when its next step is due: while nobody follows every frame, the thread
// then wakes at those times alone.
//
// Nothing the user cannot see is drawn: a subscriber inside a window that
// is minimised or hidden again, or that takes the focus while the user is
// in another application, gets no frame until the window is back in front
// of the user; then it goes on from the tick's time (a walk paused for a
// minute arrives). A window that never takes the focus (the overlay over
// the desktop) plays on while the application is left.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

class AnimationTick : public QObject {
  Q_OBJECT

 public:
  // `nowMs` gives the current time in milliseconds (a monotonic clock by
  // default); tests hand in their own.
  explicit AnimationTick(std::function<qint64()> nowMs = {}, QObject* parent = nullptr);

  static constexpr int kIntervalMs = 16;

  // Calls `onFrame` with the time of each frame until unsubscribe(owner) or
  // the owner's destruction. One subscription per owner (a second replaces
  // the first, of either kind).
  void subscribe(QObject* owner, std::function<void(qint64 nowMs)> onFrame);
  // Calls `onFrame` at the first frame at or after `dueMs` (by the tick's
  // clock), then at or after the time it answers, until it answers a
  // negative time, unsubscribe(owner) or the owner's destruction.
  void subscribeAt(QObject* owner, qint64 dueMs, std::function<qint64(qint64 nowMs)> onFrame);
  void unsubscribe(QObject* owner);

  // The first time after `fromMs`, looked at every `stepMs` up to
  // `horizonMs` later, at which `drawn(t)` (what a motion draws at t, in
  // the units it is drawn in) differs from `drawn(fromMs)`: when the next
  // frame of a stepped motion is due. `fromMs + horizonMs` when none is.
  template <class Drawn>
  static qint64 nextChange(qint64 fromMs, qint64 horizonMs, Drawn&& drawn, int stepMs = 4) {
    const auto shown = drawn(fromMs);
    for (qint64 t = fromMs + stepMs; t < fromMs + horizonMs; t += stepMs)
      if (!(drawn(t) == shown)) return t;
    return fromMs + horizonMs;
  }

  // The tick's clock now: where an animation starting between two frames
  // takes its start.
  qint64 now() const { return nowMs_(); }

  bool isRunning() const { return timer_.isActive(); }
  // Whether the timer comes back every frame (someone follows every
  // frame), rather than once, when the first step is due.
  bool isRunningEveryFrame() const { return timer_.isActive() && !timer_.isSingleShot(); }
  int subscriberCount() const { return int(subscribers_.size()); }
  // Whether the owner's window is out of the user's sight (see above).
  bool isOutOfSight(const QObject* owner) const;

  // One frame now (the timer calls it).
  void advance();

  // What the desktop says of the application (the tick follows the
  // application's signal; tests say it themselves).
  void setApplicationActive(bool active);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Subscriber {
    std::function<void(qint64)> everyFrame;
    std::function<qint64(qint64)> stepped;
    qint64 dueMs = 0;
    quint64 generation = 0;
  };

  void add(QObject* owner, Subscriber subscriber);
  void watchWindowOf(QObject* owner);
  void updateTimer();

  std::function<qint64()> nowMs_;
  QTimer timer_;
  QHash<QObject*, Subscriber> subscribers_;
  QHash<QObject*, QMetaObject::Connection> destroyedConnections_;
  QHash<QWidget*, QPointer<QWidget>> watchedWindows_;
  quint64 generations_ = 0;
  bool applicationLeft_ = false;
};
