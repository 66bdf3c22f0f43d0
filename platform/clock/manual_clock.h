#pragma once
// A clock that moves only when told to, for tests.

#include <QMutex>
#include <chrono>

#include "platform/clock/clock.h"

class ManualClock : public Clock {
 public:
  ManualClock(const QDateTime& start, const QTimeZone& zone);

  QDateTime now() const override;
  QTimeZone timeZone() const override;

  void setNow(const QDateTime& now);
  void advance(std::chrono::milliseconds by);
  void setTimeZone(const QTimeZone& zone);

 private:
  mutable QMutex mutex_;
  QDateTime now_;
  QTimeZone zone_;
};
