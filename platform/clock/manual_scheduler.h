#pragma once
// A scheduler in virtual time, for tests: nothing runs until the test moves
// time forward, and then every task that falls due runs in order of its due
// time (ties in the order they were scheduled), with the clock set to that
// due time while it runs. A one-minute wait takes no time at all.

#include <QHash>
#include <QPointer>
#include <optional>

#include "platform/clock/manual_clock.h"
#include "platform/clock/scheduler.h"

class ManualScheduler : public Scheduler {
 public:
  explicit ManualScheduler(ManualClock& clock) : clock_(clock) {}

  TaskId after(Duration delay, QObject* context, std::function<void()> task) override;
  TaskId every(Duration interval, QObject* context, std::function<void()> task) override;
  void cancel(TaskId id) override;

  // Runs what falls due up to now + `by` (including tasks scheduled meanwhile
  // that fall due in that window), then leaves the clock at now + `by`.
  void advance(Duration by);
  void advanceTo(const QDateTime& target);
  void runDue() { advance(Duration(0)); }  // what is due now (zero delays)

  qsizetype pendingCount() const { return tasks_.size(); }
  std::optional<QDateTime> nextDue() const;

 private:
  struct Task {
    qint64 due = 0;  // ms since the epoch
    quint64 order = 0;
    Duration interval{0};
    bool repeat = false;
    bool hasContext = false;
    QPointer<QObject> context;
    std::function<void()> run;
  };

  TaskId schedule(Duration delay, Duration interval, bool repeat, QObject* context,
                  std::function<void()> run);
  std::optional<TaskId> nextTask(qint64 limit) const;

  ManualClock& clock_;
  QHash<TaskId, Task> tasks_;
  TaskId lastId_ = 0;
  quint64 order_ = 0;
};
