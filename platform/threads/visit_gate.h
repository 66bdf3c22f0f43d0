#pragma once
// The way in to an object that tasks on other threads work over while its
// own thread may destroy it: a store lent by reference to services whose
// reads and writes run on the pool. Each task enters before it touches the
// object and leaves when done; the object's end closes the gate first, which
// waits for the tasks inside and turns away those that come later. A quit
// that comes while the to-dos are read thus never frees the store under the
// read.
//
// Tasks hold the gate by a shared pointer taken while the object surely
// lives (where the task is made): the gate outlives the object, so a task
// that starts after the object went is told so rather than reaching it.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

class VisitGate {
 public:
  // One task's stay inside; false when the gate was closed (the object is
  // going or gone, and must not be touched).
  class Visit {
   public:
    Visit(Visit&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)) {}
    Visit& operator=(Visit&&) = delete;
    Visit(const Visit&) = delete;
    ~Visit();
    explicit operator bool() const { return gate_ != nullptr; }

   private:
    friend class VisitGate;
    explicit Visit(VisitGate* gate) : gate_(gate) {}
    VisitGate* gate_;
  };

  VisitGate() = default;
  VisitGate(const VisitGate&) = delete;
  VisitGate& operator=(const VisitGate&) = delete;

  // Any thread.
  Visit enter();
  // Turns every later task away, and returns once the tasks inside have
  // left. Again after the first time, it returns at once.
  void close();

 private:
  std::mutex mutex_;
  std::condition_variable left_;
  int inside_ = 0;
  bool closed_ = false;
};
