#include "platform/clock/timer_scheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Lets the event loop deliver timers until `done` holds (or a generous limit).
template <class F>
bool processEventsUntil(F done) {
  QDeadlineTimer limit(10s);
  while (!done() && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return done();
}

}  // namespace

TEST(TimerScheduler, RunsOnTheEventLoopAndHonoursCancelAndContext) {
  TimerScheduler scheduler;
  QStringList runs;
  scheduler.after(0ms, nullptr, [&] { runs << "once"; });
  const auto cancelled = scheduler.after(0ms, nullptr, [&] { runs << "cancelled"; });
  scheduler.cancel(cancelled);
  auto owner = std::make_unique<QObject>();
  scheduler.after(0ms, owner.get(), [&] { runs << "owner gone"; });
  owner.reset();
  EXPECT_TRUE(runs.isEmpty()) << "nothing runs before the event loop does";

  int ticks = 0;
  Scheduler::TaskId tick = 0;
  tick = scheduler.every(1ms, nullptr, [&] {
    if (++ticks == 3) scheduler.cancel(tick);
  });
  ASSERT_TRUE(processEventsUntil([&] { return ticks == 3 && !runs.isEmpty(); }));
  EXPECT_EQ(runs, QStringList{"once"});
  EXPECT_EQ(scheduler.pendingCount(), 0);
}
