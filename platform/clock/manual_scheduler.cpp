#include "platform/clock/manual_scheduler.h"

Scheduler::TaskId ManualScheduler::after(Duration delay, QObject* context, std::function<void()> task) {
  return schedule(std::max(delay, Duration(0)), Duration(0), false, context, std::move(task));
}

Scheduler::TaskId ManualScheduler::every(Duration interval, QObject* context, std::function<void()> task) {
  const Duration step = std::max(interval, Duration(1));
  return schedule(step, step, true, context, std::move(task));
}

Scheduler::TaskId ManualScheduler::schedule(Duration delay, Duration interval, bool repeat, QObject* context,
                                            std::function<void()> run) {
  const TaskId id = ++lastId_;
  Task task;
  task.due = clock_.now().toMSecsSinceEpoch() + delay.count();
  task.order = ++order_;
  task.interval = interval;
  task.repeat = repeat;
  task.hasContext = context != nullptr;
  task.context = context;
  task.run = std::move(run);
  tasks_.insert(id, std::move(task));
  return id;
}

void ManualScheduler::cancel(TaskId id) { tasks_.remove(id); }

std::optional<Scheduler::TaskId> ManualScheduler::nextTask(qint64 limit) const {
  std::optional<TaskId> best;
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
    if (it->due > limit) continue;
    if (!best) {
      best = it.key();
      continue;
    }
    const Task& b = *tasks_.constFind(*best);
    if (it->due < b.due || (it->due == b.due && it->order < b.order)) best = it.key();
  }
  return best;
}

void ManualScheduler::advance(Duration by) {
  advanceTo(clock_.now().addMSecs(std::max(by, Duration(0)).count()));
}

void ManualScheduler::advanceTo(const QDateTime& target) {
  const qint64 limit = target.toMSecsSinceEpoch();
  while (const auto id = nextTask(limit)) {
    Task& task = tasks_[*id];
    if (task.due > clock_.now().toMSecsSinceEpoch())
      clock_.setNow(QDateTime::fromMSecsSinceEpoch(task.due, Qt::UTC));
    if (task.hasContext && !task.context) {
      tasks_.remove(*id);
      continue;
    }
    const std::function<void()> run = task.run;
    if (task.repeat) {
      task.due += task.interval.count();
      task.order = ++order_;
    } else {
      tasks_.remove(*id);
    }
    run();
  }
  if (limit > clock_.now().toMSecsSinceEpoch()) clock_.setNow(target);
}

std::optional<QDateTime> ManualScheduler::nextDue() const {
  const auto id = nextTask(std::numeric_limits<qint64>::max());
  if (!id) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(tasks_.constFind(*id)->due, Qt::UTC);
}
