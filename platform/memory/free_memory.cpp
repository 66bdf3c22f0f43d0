#include "platform/memory/free_memory.h"

#include <QThreadPool>
#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace FreeMemory {

void release() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void releaseSoon() {
  static std::atomic<bool> pending = false;
  if (pending.exchange(true)) return;
  QThreadPool::globalInstance()->start([] {
    pending = false;
    release();
  });
}

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  // Setting the bar at all stops it from moving.
  constexpr int kLargeBlock = 256 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace FreeMemory
