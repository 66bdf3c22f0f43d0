#include "platform/threads/worker_pool.h"

#include <QCoreApplication>
#include <QGlobalStatic>
#include <QThread>
#include <algorithm>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace WorkerPool {

namespace {

// The tasks still running when the application object goes are waited for
// then, as Qt does for its own pool: past that point the exit tears down
// tables and statics they may be reading. The pool itself ends with the
// other statics.
class Pool : public QThreadPool {
 public:
  Pool() {
    setObjectName(QStringLiteral("kelvara-workers"));
    setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    qAddPostRoutine(&WorkerPool::waitForDone);
  }
};

Q_GLOBAL_STATIC(Pool, pool)

}  // namespace

QThreadPool* instance() {
  // A task started while the process ends, after the pool is gone, runs on
  // Qt's pool, which ends later.
  if (Pool* own = pool()) return own;
  return QThreadPool::globalInstance();
}

void waitForDone() { instance()->waitForDone(); }

void yieldToInterface() {
  thread_local bool lowered = false;
  if (lowered) return;
  lowered = true;
  // Whatever it is asked to run, the interface thread never lowers itself.
  const QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() == app->thread()) return;
#if defined(Q_OS_LINUX)
  // Qt's thread priorities do nothing under the default scheduler on Linux;
  // a thread's own niceness does. Three steps down gives the interface
  // thread about twice a worker's share of a busy core, and costs nothing
  // when cores are free.
  constexpr int kBelowInterface = 3;
  // Counted from the main thread's (its id is the process's): a thread the
  // pool starts from one of its own threads inherits that thread's lowered
  // priority, which must not go lower step after step.
  const int target = std::min(::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid())) + kBelowInterface, 19);
  const auto self = static_cast<id_t>(::syscall(SYS_gettid));
  if (::getpriority(PRIO_PROCESS, self) < target) (void)::setpriority(PRIO_PROCESS, self, target);
#endif
}

}  // namespace WorkerPool
