#pragma once
// The pool the app's own background work runs on: loads, reads, forging,
// planning, decoding, freeing.
//
// Qt's raster engine splits a large fill, blend or image conversion over
// the global pool and waits on the interface thread until every piece is
// done. With the app's long tasks queued in that same pool, each such paint
// waited for one of them to end: a load of tens of thousands of events held
// the interface for a hundred milliseconds and more at a time while it did
// almost nothing. The global pool is left to Qt's short pieces.
//
// The pool's threads also run a little below the interface thread's
// priority, so that a load spread over every core still leaves the
// interface thread its turn at once.

#include <QFuture>
#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/threads/visit_gate.h"

namespace WorkerPool {

// Created on first use, as many threads as the machine has cores; at the
// process's end it waits for the tasks still running (see endWithin).
QThreadPool* instance();

// Waits until every task started on the pool so far has ended (tests and
// probes that drain background work before looking).
void waitForDone();

// At the process's end, the tasks still running are waited for `patience`
// at most; past it the process ends at once with `exitCode`, without them
// (and without the rest of the exit's tearing down). For the app's quit,
// once each store has waited for its own writes: what tasks still compute
// then is wanted by no one, and a quit must not wait for a window's worth
// of it. Without this call the end waits for every task.
void endWithin(std::chrono::milliseconds patience, int exitCode);

// Lowers the calling thread below the interface thread, once per thread;
// the interface thread itself stays as it is.
void yieldToInterface();

// Whether Qt's raster engine blends all of a fill on the calling thread, as
// it does on the interface thread (this file's QThreadPool::contains sees to
// it): elsewhere a fill of more than about a hundred spans is split over
// Qt's global pool, and painting that keeps to the calling thread draws in
// bands.
bool blendsOnItsOwn();

// `task` on the pool; its result in the future.
template <typename Task>
auto run(Task&& task) {
  return QtConcurrent::run(instance(), [task = std::forward<Task>(task)]() mutable {
    yieldToInterface();
    return task();
  });
}

// `work` on the pool, inside `gate`: it answers `turnedAway` without running
// when the gate is closed by the time it begins.
template <typename Work, typename Result = std::invoke_result_t<Work&>>
QFuture<Result> runInside(std::shared_ptr<VisitGate> gate, std::type_identity_t<Result> turnedAway,
                          Work&& work) {
  return run([gate = std::move(gate), turnedAway = std::move(turnedAway),
              work = std::forward<Work>(work)]() mutable -> Result {
    const VisitGate::Visit visit = gate->enter();
    if (!visit) return std::move(turnedAway);
    return work();
  });
}

// `task` on the pool, with nothing to wait for.
template <typename Task>
void start(Task&& task) {
  instance()->start([task = std::forward<Task>(task)]() mutable {
    yieldToInterface();
    task();
  });
}

// Calls `piece(n)` once for every n from 0 to count - 1 and returns once
// all are done. The calling thread takes pieces itself, and only threads of
// the pool that are free at that moment help it: it never waits for a piece
// that no thread has begun. A map made from a task of the pool (or from a
// thread holding a lock that tasks of the pool wait for) ends however busy
// the pool is; with no thread free it runs on the calling thread alone.
// The first exception a piece throws is thrown again here, once the pieces
// under way have ended (the others are left undone).
void forEachPiece(qsizetype count, const std::function<void(qsizetype)>& piece);

// `map` over every item, spread as forEachPiece spreads it; returns once all
// are done.
template <typename Sequence, typename Map>
void blockingMap(Sequence& items, Map&& map) {
  const auto first = std::begin(items);
  forEachPiece(qsizetype(std::size(items)), [&](qsizetype n) { map(first[n]); });
}

// The values `map` gives for every item, in the items' order.
template <typename Result, typename Sequence, typename Map>
QList<Result> blockingMapped(const Sequence& items, Map&& map) {
  QList<Result> out(qsizetype(std::size(items)));
  Result* values = out.data();
  const auto first = std::cbegin(items);
  forEachPiece(out.size(), [&](qsizetype n) { values[n] = map(first[n]); });
  return out;
}

// While it lives, a task of the pool that blocks on another thread's work
// (a look at the calendar folder it needs) gives its place in the pool to
// other tasks: the pool may run one more thread meanwhile. Outside the pool
// it does nothing.
class WaitingOnOthers {
 public:
  WaitingOnOthers();
  ~WaitingOnOthers();
  WaitingOnOthers(const WaitingOnOthers&) = delete;
  WaitingOnOthers& operator=(const WaitingOnOthers&) = delete;

 private:
  QThreadPool* released_ = nullptr;
};

}  // namespace WorkerPool
