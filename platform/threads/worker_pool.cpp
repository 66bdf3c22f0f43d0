#include "platform/threads/worker_pool.h"

#include <QThread>
#include <algorithm>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace WorkerPool {

QThreadPool* instance() {
  static QThreadPool* const pool = [] {
    // Never destroyed: tasks may still be finishing when static objects go
    // away at exit, as with Qt's own global pool.
    auto* made = new QThreadPool;
    made->setObjectName(QStringLiteral("kelvara-workers"));
    made->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    return made;
  }();
  return pool;
}

void waitForDone() { instance()->waitForDone(); }

void yieldToInterface() {
  thread_local bool lowered = false;
  if (lowered) return;
  lowered = true;
#if defined(Q_OS_LINUX)
  // Qt's thread priorities do nothing under the default scheduler on Linux;
  // a thread's own niceness does. Three steps down gives the interface
  // thread about twice a worker's share of a busy core, and costs nothing
  // when cores are free.
  constexpr int kBelowInterface = 3;
  const auto self = static_cast<id_t>(::syscall(SYS_gettid));
  const int current = ::getpriority(PRIO_PROCESS, self);
  (void)::setpriority(PRIO_PROCESS, self, std::min(current + kBelowInterface, 19));
#endif
}

}  // namespace WorkerPool
