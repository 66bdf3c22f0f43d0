#include "platform/clock/manual_clock.h"

ManualClock::ManualClock(const QDateTime& start, const QTimeZone& zone) : now_(start.toUTC()), zone_(zone) {}

QDateTime ManualClock::now() const {
  QMutexLocker lock(&mutex_);
  return now_;
}

QTimeZone ManualClock::timeZone() const {
  QMutexLocker lock(&mutex_);
  return zone_;
}

void ManualClock::setNow(const QDateTime& now) {
  QMutexLocker lock(&mutex_);
  now_ = now.toUTC();
}

void ManualClock::advance(std::chrono::milliseconds by) {
  QMutexLocker lock(&mutex_);
  now_ = now_.addMSecs(by.count());
}

void ManualClock::setTimeZone(const QTimeZone& zone) {
  QMutexLocker lock(&mutex_);
  zone_ = zone;
}
