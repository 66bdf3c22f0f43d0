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
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <type_traits>
#include <utility>

namespace WorkerPool {

// Created on first use, as many threads as the machine has cores; at the
// process's end it waits for the tasks still running.
QThreadPool* instance();

// Waits until every task started on the pool so far has ended (tests and
// probes that drain background work before looking).
void waitForDone();

// Lowers the calling thread below the interface thread, once per thread;
// the interface thread itself stays as it is.
void yieldToInterface();

// `task` on the pool; its result in the future.
template <typename Task>
auto run(Task&& task) {
  return QtConcurrent::run(instance(), [task = std::forward<Task>(task)]() mutable {
    yieldToInterface();
    return task();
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

// `map` over every item, spread over the pool; returns once all are done.
template <typename Sequence, typename Map>
void blockingMap(Sequence& items, Map&& map) {
  QtConcurrent::blockingMap(instance(), items, [&map](auto& item) {
    yieldToInterface();
    map(item);
  });
}

// The values `map` gives for every item, in the items' order.
template <typename Result, typename Sequence, typename Map>
QList<Result> blockingMapped(const Sequence& items, Map&& map) {
  return QtConcurrent::blockingMapped<QList<Result>>(instance(), items,
                                                     [&map](const typename Sequence::value_type& item) {
                                                       yieldToInterface();
                                                       return map(item);
                                                     });
}

}  // namespace WorkerPool
