#include "platform/clock/timer_scheduler.h"

TimerScheduler::~TimerScheduler() {
  for (const Task& task : std::as_const(tasks_)) QObject::disconnect(task.contextGone);
}

Scheduler::TaskId TimerScheduler::after(Duration delay, QObject* context, std::function<void()> task) {
  return schedule(std::max(delay, Duration(0)), false, context, std::move(task));
}

Scheduler::TaskId TimerScheduler::every(Duration interval, QObject* context, std::function<void()> task) {
  return schedule(std::max(interval, Duration(1)), true, context, std::move(task));
}

Scheduler::TaskId TimerScheduler::schedule(Duration interval, bool repeat, QObject* context,
                                           std::function<void()> run) {
  const TaskId id = ++lastId_;
  Task task;
  task.timer = new QTimer(this);
  task.timer->setSingleShot(!repeat);
  task.timer->setInterval(interval);
  // Long waits may be late by a few percent; short ones should not be.
  task.timer->setTimerType(interval < std::chrono::seconds(2) ? Qt::PreciseTimer : Qt::CoarseTimer);
  connect(task.timer, &QTimer::timeout, this, [this, id] { fire(id); });
  task.hasContext = context != nullptr;
  task.context = context;
  if (context) task.contextGone = connect(context, &QObject::destroyed, this, [this, id] { cancel(id); });
  task.run = std::move(run);
  task.timer->start();
  tasks_.insert(id, std::move(task));
  return id;
}

void TimerScheduler::cancel(TaskId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  QObject::disconnect(it->contextGone);
  it->timer->stop();
  it->timer->deleteLater();
  tasks_.erase(it);
}

void TimerScheduler::fire(TaskId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  if (it->hasContext && !it->context) {
    cancel(id);
    return;
  }
  // A copy: the task may cancel itself, or schedule others, while it runs.
  const std::function<void()> run = it->run;
  if (it->timer->isSingleShot()) cancel(id);
  run();
}
