#pragma once
// What a probe's interface thread went through: the longest wait between
// two ticks of a 5 ms timer (the stall: how long a click or a repaint would
// have waited) and the most CPU time the thread itself spent between two
// ticks (the busy time: what the thread did, whatever else the machine runs
// meanwhile), since the last reset.

#include <time.h>

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>

inline qint64 probeNanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

class StallMeter : public QObject {
 public:
  StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start();
    reset();
  }

  void reset() {
    lastWall_ = probeNanoseconds(CLOCK_MONOTONIC);
    lastBusy_ = probeNanoseconds(CLOCK_THREAD_CPUTIME_ID);
    stall_ = 0;
    busy_ = 0;
  }
  qint64 stall() const { return stall_; }
  qint64 busy() const { return busy_; }

  // Runs the events until `done` holds, then 300 ms more (work the load
  // left posted counts too); false after 120 s.
  bool runUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    qint64 doneAt = 0;
    connect(&check, &QTimer::timeout, &loop, [&] {
      const qint64 now = probeNanoseconds(CLOCK_MONOTONIC);
      if (!doneAt && done()) doneAt = now;
      if (doneAt && now - doneAt > 300'000'000) loop.exit(0);
    });
    check.start();
    QTimer::singleShot(120'000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
  }

 private:
  void tick() {
    const qint64 wall = probeNanoseconds(CLOCK_MONOTONIC);
    const qint64 cpu = probeNanoseconds(CLOCK_THREAD_CPUTIME_ID);
    stall_ = std::max(stall_, wall - lastWall_);
    busy_ = std::max(busy_, cpu - lastBusy_);
    lastWall_ = wall;
    lastBusy_ = cpu;
  }

  QTimer timer_;
  qint64 lastWall_ = 0;
  qint64 lastBusy_ = 0;
  qint64 stall_ = 0;
  qint64 busy_ = 0;
};
