#include "platform/memory/free_memory.h"

#include <gtest/gtest.h>

#include <QList>
#include <atomic>
#include <memory>

#include "platform/testing/child_tests.h"
#include "platform/threads/worker_pool.h"

namespace {

constexpr const char* kEndChild = "KELVARA_FREE_MEMORY_END_CHILD";

// Counts its copies' ends: a value is freed once its last copy goes.
struct Counted {
  std::shared_ptr<std::atomic<int>> ends;
  QList<int> values = QList<int>(1000, 1);
  Counted(const Counted&) = default;
  Counted(Counted&& other) noexcept = default;
  explicit Counted(std::shared_ptr<std::atomic<int>> counter) : ends(std::move(counter)) {}
  ~Counted() {
    if (ends && !values.isEmpty()) ++*ends;
  }
};

// Runs in a child process only: the end of the process cannot be undone.
TEST(FreeMemoryEndChild, LeavesWhatItIsHandedOnceTheProcessEnds) {
  if (qEnvironmentVariable(kEndChild).isEmpty())
    GTEST_SKIP() << "helper of FreeMemory.AProcessThatEndsFreesNothingItIsHanded";
  auto ends = std::make_shared<std::atomic<int>>(0);
  // Until then a store's end frees its values at once, and a replaced
  // window is freed on the pool.
  FreeMemory::dropHere(Counted(ends), Counted(ends));
  EXPECT_EQ(ends->load(), 2);
  FreeMemory::dropSoon(Counted(ends));
  WorkerPool::waitForDone();
  EXPECT_EQ(ends->load(), 3);

  FreeMemory::processEnds();
  EXPECT_TRUE(FreeMemory::processEnding());
  ends->store(0);
  FreeMemory::dropHere(Counted(ends), Counted(ends));
  FreeMemory::dropSoon(Counted(ends));
  FreeMemory::releaseSoon();
  // Nothing was queued for the pool that the end would wait for.
  EXPECT_EQ(WorkerPool::instance()->activeThreadCount(), 0);
  WorkerPool::waitForDone();
  EXPECT_EQ(ends->load(), 0);
}

// Once the process ends, the values a store hands over as it goes stay
// unfreed, and nothing is freed or released on the pool either: the system
// takes them back with the process, where freeing them one by one held a
// quit on a busy core.
TEST(FreeMemory, AProcessThatEndsFreesNothingItIsHanded) {
  const ChildTestsEnd end = runChildTests(QStringLiteral("FreeMemoryEndChild.*"), kEndChild);
  ASSERT_TRUE(end.ended);
  EXPECT_EQ(end.status, QProcess::NormalExit);
  EXPECT_EQ(end.exitCode, 0) << end.output.toStdString();
}

}  // namespace
