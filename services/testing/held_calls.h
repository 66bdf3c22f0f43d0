#pragma once
// Calls of a fake that a test can hold: while `hold` is set, each call that
// awaits wait() stays suspended until the test lets it go, so what happens
// meanwhile is seen without any waiting.

#include <coroutine>
#include <deque>

class HeldCalls {
 public:
  bool hold = false;

  struct Gate {
    HeldCalls& calls;
    bool await_ready() const noexcept { return !calls.hold; }
    void await_suspend(std::coroutine_handle<> handle) { calls.waiting_.push_back(handle); }
    void await_resume() const noexcept {}
  };

  Gate wait() { return Gate{*this}; }
  qsizetype held() const { return qsizetype(waiting_.size()); }
  // Lets the oldest held call go on, at once.
  void release() {
    if (waiting_.empty()) return;
    const std::coroutine_handle<> next = waiting_.front();
    waiting_.pop_front();
    next.resume();
  }

 private:
  std::deque<std::coroutine_handle<>> waiting_;
};
