#pragma once
// Waits, in tests, for the coordinator's rebuilds to be published: the
// snapshot is built on the worker pool and published on the next turns of
// the event loop.

#include <QCoroFuture>
#include <QCoroTask>

#include "kingdom/core/kingdom_coordinator.h"

// Returns once the newest rebuild asked for is published, with every step after it.
inline void waitForPublication(KingdomCoordinator& coordinator) {
  while (coordinator.isRebuilding())
    QCoro::waitFor([](QFuture<void> done) -> QCoro::Task<> { co_await done; }(coordinator.whenPublished()));
}
