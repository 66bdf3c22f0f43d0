#pragma once
// Work to run later: once after a delay, or again and again at an interval.
// Everything that waits, ticks, debounces, throttles or retries takes a
// Scheduler, so tests run it in virtual time instead of sleeping.
//
// Tasks run on the scheduler's thread, from its event loop; schedule and
// cancel from that thread too. A task given a context object is dropped when
// the context is destroyed before it runs, so a task never reaches an object
// that is gone.

#include <QObject>
#include <chrono>
#include <functional>

class Scheduler {
 public:
  using TaskId = quint64;  // never 0
  using Duration = std::chrono::milliseconds;

  virtual ~Scheduler() = default;

  virtual TaskId after(Duration delay, QObject* context, std::function<void()> task) = 0;
  // First run one interval from now. An interval under 1 ms counts as 1 ms.
  virtual TaskId every(Duration interval, QObject* context, std::function<void()> task) = 0;
  // Unknown or finished tasks are ignored; a task may cancel itself.
  virtual void cancel(TaskId id) = 0;
};
