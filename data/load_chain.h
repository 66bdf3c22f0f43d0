#pragma once
// The one line on which the quest store's loads and calendar writes wait
// their turn: each joins at the end and runs once every earlier turn is over,
// so a write never overlaps a load and a load asked for after a write sees it.
// Used from the main thread only.

#include <QFuture>
#include <QPromise>
#include <memory>

class LoadChain {
 public:
  // A place in the line. `previous()` finishes once every earlier turn is
  // over; this turn is over when released or destroyed, whatever happened
  // inside it, so a failure never blocks the line.
  class Turn {
   public:
    QFuture<void> previous() const { return previous_; }
    // Its place: 1 for the first turn joined, then one more per turn.
    qint64 number() const { return number_; }
    void release();

    Turn(Turn&&) noexcept = default;
    Turn& operator=(Turn&&) noexcept = default;
    ~Turn() { release(); }

   private:
    friend class LoadChain;
    Turn(QFuture<void> previous, std::unique_ptr<QPromise<void>> done, qint64 number)
        : previous_(std::move(previous)), done_(std::move(done)), number_(number) {}
    QFuture<void> previous_;
    std::unique_ptr<QPromise<void>> done_;
    qint64 number_ = 0;
  };

  LoadChain();
  Turn join();
  // Finishes once every turn joined so far is over.
  QFuture<void> tail() const { return tail_; }

 private:
  QFuture<void> tail_;
  qint64 joined_ = 0;
};
