#pragma once
// What a test sees of a store that goes while work on a worker is inside it
// (a quit that comes while the to-dos are read), however fast the machine:
// the call the test holds waits until the store begins to go, then carries
// on a moment later. Work that carries on once the store is gone is counted
// and told to touch nothing of it (rather than read freed memory), so a
// store that goes without waiting for its work fails the test instead of
// crashing it now and then. Hold the last call a piece of work makes: what
// it would call after a store that did not wait would reach freed memory.
//
// The store holds the watch by a shared pointer, the test a copy it reads
// once the store is gone.

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>

class EndWatch {
 public:
  // In the store's destructor: first of all, and last.
  void going() { set(going_); }
  void gone() { set(gone_); }

  // In the held call, on the worker: waits for the store's end, then
  // whether the call may go on to the store (false once it is gone).
  bool carriesOn() {
    std::unique_lock lock(mutex_);
    reached_ = true;
    changed_.wait(lock, [this] { return going_; });
    // A store that does not wait for its work is gone in a moment.
    changed_.wait_for(lock, std::chrono::milliseconds(200), [this] { return gone_; });
    ended_ = true;
    if (gone_) ++afterGone_;
    changed_.notify_all();
    return !gone_;
  }

  // Runs the events until the held call is reached; false after five seconds.
  bool awaitReached() {
    for (int waited = 0; waited < 5000; waited += 5) {
      if (reached()) return true;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(5);
    }
    return reached();
  }
  bool reached() const {
    const std::lock_guard lock(mutex_);
    return reached_;
  }
  // How many held calls carried on once the store was gone, once the call
  // reached has ended (five seconds at most).
  int callsAfterGone() const {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(5), [this] { return !reached_ || ended_; });
    return afterGone_;
  }

 private:
  void set(bool& flag) {
    {
      const std::lock_guard lock(mutex_);
      flag = true;
    }
    changed_.notify_all();
  }

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool reached_ = false;
  bool ended_ = false;
  bool going_ = false;
  bool gone_ = false;
  int afterGone_ = 0;
};
