#include "platform/memory/free_memory.h"
#include "platform/threads/worker_pool.h"

#include <QThreadPool>
#include <atomic>
#include <mutex>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreeMemory {

namespace {

std::atomic<bool> ending = false;

}  // namespace

void processEnds() { ending = true; }

bool processEnding() { return ending.load(std::memory_order_relaxed); }

void release() {
  // A trim walks the whole heap, for pages the process's end gives back.
  if (processEnding()) return;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

namespace {

// Holds alive and whether a release waits for them to end; asked for from
// any thread.
struct Holds {
  std::mutex mutex;
  int count = 0;
  bool waiting = false;
};

Holds& holds() {
  static Holds shared;
  return shared;
}

void startRelease() {
  static std::atomic<bool> pending = false;
  if (pending.exchange(true)) return;
  WorkerPool::start([] {
    pending = false;
    release();
  });
}

}  // namespace

void releaseSoon() {
  if (processEnding()) return;
  {
    Holds& h = holds();
    const std::lock_guard lock(h.mutex);
    if (h.count > 0) {
      h.waiting = true;
      return;
    }
  }
  startRelease();
}

Hold::Hold() {
  Holds& h = holds();
  const std::lock_guard lock(h.mutex);
  ++h.count;
}

Hold::Hold(Hold&& other) noexcept : held_(std::exchange(other.held_, false)) {}

Hold::~Hold() {
  if (!held_) return;
  bool run = false;
  {
    Holds& h = holds();
    const std::lock_guard lock(h.mutex);
    run = --h.count == 0 && std::exchange(h.waiting, false);
  }
  if (run) startRelease();
}

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  // Setting the bar at all stops it from moving.
  constexpr int kLargeBlock = 256 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace FreeMemory
