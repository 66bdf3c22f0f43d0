#include "platform/threads/worker_pool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QList>
#include <QThread>
#include <QThreadPool>
#include <atomic>

namespace {

int niceness() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))); }

// Work on the pool runs a little below the interface thread, outside Qt's
// own pool; the interface thread keeps its priority, also when it waits for
// a task's result, which Qt may then run on the waiting thread itself.
TEST(WorkerPool, TasksRunBelowTheInterfaceThreadWhichKeepsItsPriority) {
  const int interface = niceness();
  const int below = std::min(interface + 3, 19);
  QList<int> pieces(256, 0);
  std::atomic<int> onQtsPool = 0;
  WorkerPool::blockingMap(pieces, [&](int& piece) {
    if (QThreadPool::globalInstance()->contains(QThread::currentThread())) ++onQtsPool;
    piece = niceness();
  });
  EXPECT_EQ(onQtsPool.load(), 0);
  for (const int piece : pieces) EXPECT_EQ(piece, below);
  for (int n = 0; n < 20; ++n) (void)WorkerPool::run([] { return niceness(); }).result();
  EXPECT_EQ(niceness(), interface);
}

}  // namespace
