#include "platform/clock/manual_scheduler.h"

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

const QDateTime kStart(QDate(2025, 3, 30), QTime(0, 59, 0), Qt::UTC);

// Something that waits, as a store would: done one minute after it starts.
class Countdown {
 public:
  Countdown(Scheduler& scheduler) {
    scheduler.after(60s, nullptr, [this] { done = true; });
  }
  bool done = false;
};

}  // namespace

TEST(ManualScheduler, AMinuteLongWaitEndsWithoutSleeping) {
  ManualClock clock(kStart, QTimeZone("Europe/Paris"));
  ManualScheduler scheduler(clock);
  Countdown countdown(scheduler);
  scheduler.advance(59s);
  EXPECT_FALSE(countdown.done);
  scheduler.advance(1s);
  EXPECT_TRUE(countdown.done);
  EXPECT_EQ(clock.now(), kStart.addSecs(60));
  EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST(ManualScheduler, RunsDueTasksInTimeOrderWithTheClockAtEachDueTime) {
  ManualClock clock(kStart, QTimeZone("Europe/Paris"));
  ManualScheduler scheduler(clock);
  QStringList runs;
  auto log = [&](const QString& name) {
    return [&, name] { runs << QStringLiteral("%1@%2").arg(name).arg(kStart.secsTo(clock.now())); };
  };
  scheduler.after(30s, nullptr, log("a"));
  Scheduler::TaskId tick = 0;
  int ticks = 0;
  tick = scheduler.every(20s, nullptr, [&] {
    log("tick")();
    if (++ticks == 3) scheduler.cancel(tick);  // a task may cancel itself
  });
  scheduler.after(20s, nullptr, [&] {
    log("b")();
    scheduler.after(5s, nullptr, log("from-b"));  // falls inside the same advance
  });
  const Scheduler::TaskId dropped = scheduler.after(10s, nullptr, log("cancelled"));
  scheduler.cancel(dropped);
  scheduler.after(0s, nullptr, log("now"));

  scheduler.runDue();
  EXPECT_EQ(runs, QStringList{"now@0"});
  EXPECT_EQ(clock.now(), kStart);
  EXPECT_EQ(scheduler.nextDue(), kStart.addSecs(20));

  scheduler.advance(2min);
  EXPECT_EQ(runs, QStringList({"now@0", "tick@20", "b@20", "from-b@25", "a@30", "tick@40", "tick@60"}));
  EXPECT_EQ(clock.now(), kStart.addSecs(120));
  EXPECT_EQ(scheduler.pendingCount(), 0);
  EXPECT_EQ(scheduler.nextDue(), std::nullopt);
}

TEST(ManualScheduler, DropsTasksWhoseContextIsGone) {
  ManualClock clock(kStart, QTimeZone::utc());
  ManualScheduler scheduler(clock);
  auto owner = std::make_unique<QObject>();
  int runs = 0;
  scheduler.every(1s, owner.get(), [&] { ++runs; });
  scheduler.advance(3s);
  EXPECT_EQ(runs, 3);
  owner.reset();
  scheduler.advance(3s);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(scheduler.pendingCount(), 0);
}
