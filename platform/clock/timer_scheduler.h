#pragma once
// The scheduler of the running app, over QTimer.

#include <QHash>
#include <QPointer>
#include <QTimer>

#include "platform/clock/scheduler.h"

class TimerScheduler : public QObject, public Scheduler {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~TimerScheduler() override;

  TaskId after(Duration delay, QObject* context, std::function<void()> task) override;
  TaskId every(Duration interval, QObject* context, std::function<void()> task) override;
  void cancel(TaskId id) override;

  qsizetype pendingCount() const { return tasks_.size(); }

 private:
  struct Task {
    QTimer* timer = nullptr;
    bool hasContext = false;
    QPointer<QObject> context;
    QMetaObject::Connection contextGone;
    std::function<void()> run;
  };

  TaskId schedule(Duration interval, bool repeat, QObject* context, std::function<void()> task);
  void fire(TaskId id);

  QHash<TaskId, Task> tasks_;
  TaskId lastId_ = 0;
};
