#include "platform/threads/worker_pool.h"

#include <QCoreApplication>
#include <QGlobalStatic>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

#if defined(Q_OS_LINUX)
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(Q_OS_LINUX)
// Qt's raster engine splits a blend of more than about a hundred spans (a
// fill or an image of that many rows, a small antialiased shape) over Qt's
// global pool and waits until every piece is done, unless that pool holds
// the thread that paints; so do its image conversions. On the interface
// thread the wait is for pool threads woken while this app's own pool keeps
// every core busy: over a kingdom of 50,000 events its paints waited 15 to
// 100 ms at a time for blends the thread does itself in a millisecond, and
// froze the window past 50 ms though its own work stayed under 40.
//
// This definition takes the place of the library's in the whole process:
// asked about Qt's global pool and the interface thread, it says yes, and
// the engine blends on the interface thread itself. Every other question is
// the library's to answer. (Only Qt's painting and image code asks it about
// the global pool: Qt's other libraries never call it.)
bool QThreadPool::contains(const QThread* thread) const {
  using Contains = bool (*)(const QThreadPool*, const QThread*);
  static const Contains library = [] {
    void* found = ::dlvsym(RTLD_NEXT, "_ZNK11QThreadPool8containsEPK7QThread", "Qt_6");
    if (!found) found = ::dlsym(RTLD_NEXT, "_ZNK11QThreadPool8containsEPK7QThread");
    if (!found) qFatal("Kelvara: QThreadPool::contains introuvable dans Qt");
    return reinterpret_cast<Contains>(found);
  }();
  const QCoreApplication* app = QCoreApplication::instance();
  if (app && thread == app->thread() && this == QThreadPool::globalInstance()) return true;
  return library(this, thread);
}
#endif

namespace WorkerPool {

namespace {

// How long the end waits for the tasks still running, and the exit code of
// an end that stops waiting; none: the end waits for them all.
struct EndOfProcess {
  std::chrono::milliseconds patience;
  int exitCode;
};
std::optional<EndOfProcess> endOfProcess;

// The tasks still running when the application object goes are waited for
// then, as Qt does for its own pool: past that point the exit tears down
// tables and statics they may be reading. An end that stops waiting skips
// that tearing down too.
void waitAtEnd() {
  if (!endOfProcess) {
    waitForDone();
    return;
  }
  if (instance()->waitForDone(int(endOfProcess->patience.count()))) return;
  qWarning("Kelvara: fin sans attendre les calculs encore en cours");
  std::fflush(nullptr);
  std::_Exit(endOfProcess->exitCode);
}

// The pool itself ends with the other statics.
class Pool : public QThreadPool {
 public:
  Pool() {
    setObjectName(QStringLiteral("kelvara-workers"));
    setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    qAddPostRoutine(&waitAtEnd);
  }
};

Q_GLOBAL_STATIC(Pool, pool)

// The pieces of one map, each handed to the first thread that asks. A thread
// that comes once all are taken leaves without touching the map, which may
// be gone by then: only the pieces it took keep the caller waiting.
class Pieces {
 public:
  Pieces(qsizetype count, const std::function<void(qsizetype)>& piece) : count_(count), piece_(piece) {}

  void work() {
    for (qsizetype n = next_.fetch_add(1, std::memory_order_relaxed); n < count_;
         n = next_.fetch_add(1, std::memory_order_relaxed)) {
      if (!failed_.load(std::memory_order_relaxed)) {
        try {
          piece_(n);
        } catch (...) {
          const std::lock_guard lock(errorMutex_);
          if (!error_) error_ = std::current_exception();
          failed_.store(true, std::memory_order_relaxed);
        }
      }
      if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count_) done_.notify_all();
    }
  }

  // Once every piece taken has ended.
  void waitForTheOthers() {
    for (qsizetype seen = done_.load(std::memory_order_acquire); seen != count_;
         seen = done_.load(std::memory_order_acquire)) {
      done_.wait(seen, std::memory_order_acquire);
    }
    if (error_) std::rethrow_exception(error_);
  }

 private:
  const qsizetype count_;
  const std::function<void(qsizetype)>& piece_;
  std::atomic<qsizetype> next_ = 0;
  std::atomic<qsizetype> done_ = 0;
  std::atomic<bool> failed_ = false;
  std::mutex errorMutex_;
  std::exception_ptr error_;
};

}  // namespace

void forEachPiece(qsizetype count, const std::function<void(qsizetype)>& piece) {
  if (count <= 0) return;
  yieldToInterface();
  if (count == 1) {
    piece(0);
    return;
  }
  const auto pieces = std::make_shared<Pieces>(count, piece);
  QThreadPool* const workers = instance();
  // Only threads free now are asked: one that would start later, once a
  // task ends, would find every piece taken.
  for (qsizetype helpers = std::min<qsizetype>(count - 1, workers->maxThreadCount()); helpers > 0;
       --helpers) {
    const bool started = workers->tryStart([pieces] {
      yieldToInterface();
      pieces->work();
    });
    if (!started) break;
  }
  pieces->work();
  pieces->waitForTheOthers();
}

WaitingOnOthers::WaitingOnOthers() {
  QThreadPool* const workers = instance();
  if (!workers->contains(QThread::currentThread())) return;
  workers->releaseThread();
  released_ = workers;
}

WaitingOnOthers::~WaitingOnOthers() {
  if (released_) released_->reserveThread();
}

QThreadPool* instance() {
  // A task started while the process ends, after the pool is gone, runs on
  // Qt's pool, which ends later.
  if (Pool* own = pool()) return own;
  return QThreadPool::globalInstance();
}

void waitForDone() { instance()->waitForDone(); }

void endWithin(std::chrono::milliseconds patience, int exitCode) {
  endOfProcess = EndOfProcess{patience, exitCode};
}

bool blendsOnItsOwn() {
#if defined(Q_OS_LINUX)
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
#else
  return false;
#endif
}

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
  const int target =
      std::min(::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid())) + kBelowInterface, 19);
  const auto self = static_cast<id_t>(::syscall(SYS_gettid));
  if (::getpriority(PRIO_PROCESS, self) < target) (void)::setpriority(PRIO_PROCESS, self, target);
#endif
}

}  // namespace WorkerPool
