#pragma once
// Lets the loopback answers, and the refreshes and tasks they start, come in
// to the whole-app test bed for `ms`.

#include <QApplication>
#include <QDeadlineTimer>

#include "kingdom/testing/kingdom_app_test_bed.h"

inline void settle(KingdomAppTestBed& bed, int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    bed.scheduler.runDue();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}
