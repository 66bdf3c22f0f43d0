#include "platform/threads/worker_pool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <latch>
#include <numeric>

#include "platform/testing/child_tests.h"
#include "platform/threads/testing/hang_guard.h"
#include "platform/threads/testing/pool_limit.h"

namespace {

constexpr const char* kEndChild = "KELVARA_WORKER_POOL_END_CHILD";

int niceness() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))); }

// Work on the pool runs a little below the interface thread, outside Qt's
// own pool; the interface thread keeps its priority, also when it takes
// pieces of its own map or waits for a task's result, which Qt may then run
// on the waiting thread itself.
TEST(WorkerPool, TasksRunBelowTheInterfaceThreadWhichKeepsItsPriority) {
  const int interface = niceness();
  const int below = std::min(interface + 3, 19);
  struct Piece {
    int niceness = 0;
    bool onCaller = false;
  };
  QList<Piece> pieces(256);
  std::atomic<int> onQtsPool = 0;
  QThread* const caller = QThread::currentThread();
  WorkerPool::blockingMap(pieces, [&](Piece& piece) {
    // (The interface thread counts as one of Qt's pool for its blends.)
    if (QThread::currentThread() != caller &&
        QThreadPool::globalInstance()->contains(QThread::currentThread()))
      ++onQtsPool;
    piece = {niceness(), QThread::currentThread() == caller};
  });
  EXPECT_EQ(onQtsPool.load(), 0);
  for (const Piece& piece : pieces) EXPECT_EQ(piece.niceness, piece.onCaller ? interface : below);
  for (int n = 0; n < 20; ++n) (void)WorkerPool::run([] { return niceness(); }).result();
  EXPECT_EQ(niceness(), interface);
}

// A map made by a task of the pool ends though every thread of the pool is
// taken, by tasks mapping too or by tasks waiting for a lock the mapping one
// holds: it never waits for a piece that no thread has begun.
TEST(WorkerPool, AMapInsideAFullPoolEnds) {
  using namespace std::chrono_literals;
  for (const bool underLock : {false, true}) {
    for (const int threads : {1, 2, 4}) {
      SCOPED_TRACE(testing::Message() << threads << " threads, under a lock: " << underLock);
      const PoolLimit limit(threads);
      const HangGuard guard(60s, "a map inside a full pool");
      std::latch allRunning(threads);
      QMutex lock;
      QList<QFuture<int>> tasks;
      for (int t = 0; t < threads; ++t) {
        tasks.append(WorkerPool::run([&, t] {
          const bool maps = !underLock || t == 0;
          if (underLock && t == 0) lock.lock();
          allRunning.arrive_and_wait();
          int sum = 0;
          if (maps) {
            QList<int> pieces(64, 1);
            WorkerPool::blockingMap(pieces, [](int& piece) { piece *= 2; });
            const QList<int> doubled =
                WorkerPool::blockingMapped<int>(pieces, [](int piece) { return piece * 2; });
            sum = std::accumulate(doubled.cbegin(), doubled.cend(), 0);
          }
          if (underLock) {
            if (t == 0) {
              lock.unlock();
            } else {
              const QMutexLocker waited(&lock);
            }
          }
          return sum;
        }));
      }
      for (int t = 0; t < threads; ++t) EXPECT_EQ(tasks[t].result(), !underLock || t == 0 ? 256 : 0);
    }
  }
}

// Qt's raster engine splits a large blend (and an image conversion) over
// Qt's global pool and waits for the pieces, unless that pool holds the
// thread that paints: the interface thread is counted in it for that one
// question, and does its blends itself. Every other answer stays Qt's.
TEST(WorkerPool, TheInterfaceThreadBlendsWithoutWaitingForQtsPool) {
  QThreadPool* qt = QThreadPool::globalInstance();
  EXPECT_TRUE(qt->contains(QThread::currentThread()));
  EXPECT_FALSE(WorkerPool::instance()->contains(QThread::currentThread()));
  EXPECT_TRUE(WorkerPool::blendsOnItsOwn());
  bool inOwn = false;
  bool inQt = true;
  bool onItsOwn = true;
  WorkerPool::run([&] {
    inOwn = WorkerPool::instance()->contains(QThread::currentThread());
    inQt = qt->contains(QThread::currentThread());
    onItsOwn = WorkerPool::blendsOnItsOwn();
  }).waitForFinished();
  EXPECT_TRUE(inOwn);
  EXPECT_FALSE(inQt);
  EXPECT_FALSE(onItsOwn);

  // Blends and a conversion of a whole large picture start no thread of
  // Qt's pool.
  const auto qtThreads = [] {
    int count = 0;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
      if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)") ++count;
    }
    return count;
  };
  const auto draw = [] {
    QImage picture(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(40, 80, 120, 200));
    QImage canvas(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), QColor(10, 20, 30));
    painter.fillRect(canvas.rect(), QColor(0, 0, 0, 20));
    painter.drawImage(0, 0, picture);
    painter.end();
    return canvas.convertToFormat(QImage::Format_RGB32);
  };
  const int before = qtThreads();
  const QImage here = draw();
  EXPECT_EQ(qtThreads(), before);
  // The same pixels as the same drawing made on a thread of the app's pool,
  // whose blends Qt still spreads over its own.
  EXPECT_TRUE(here == WorkerPool::run(draw).result());
}

// Runs in a child process only: ends with a task on the pool that never ends.
TEST(WorkerPoolEndChild, EndsWithATaskStillRunning) {
  if (qEnvironmentVariable(kEndChild).isEmpty())
    GTEST_SKIP() << "helper of WorkerPool.AnEndWaitsForTasksAMomentOnly";
  WorkerPool::start([] { QSemaphore().acquire(); });
  WorkerPool::endWithin(std::chrono::milliseconds(200), 7);
}

// An end told how long to wait for the tasks still running ends once that
// time is up, with the exit code it was given.
TEST(WorkerPool, AnEndWaitsForTasksAMomentOnly) {
  const ChildTestsEnd end = runChildTests(QStringLiteral("WorkerPoolEndChild.*"), kEndChild);
  ASSERT_TRUE(end.ended) << "the child still waits for its task";
  EXPECT_EQ(end.status, QProcess::NormalExit);
  EXPECT_EQ(end.exitCode, 7) << end.output.toStdString();
}

}  // namespace
