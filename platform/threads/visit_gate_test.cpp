#include "platform/threads/visit_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

#include "platform/threads/worker_pool.h"

namespace {

// Closing returns only once the task inside has left, however long it
// stays, and no task comes in after it.
TEST(VisitGate, ClosingWaitsForTheTaskInsideAndLetsNoneInAfter) {
  VisitGate gate;
  std::binary_semaphore inside(0);
  std::binary_semaphore leave(0);
  std::atomic<bool> left = false;
  std::thread task([&] {
    const VisitGate::Visit visit = gate.enter();
    inside.release();
    leave.acquire();
    left = bool(visit);
  });
  inside.acquire();
  std::atomic<bool> closed = false;
  bool leftBeforeClosed = false;
  std::thread closing([&] {
    gate.close();
    leftBeforeClosed = left;
    closed = true;
  });
  // The task stays a while: the gate must still be closing.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(closed);
  leave.release();
  task.join();
  closing.join();
  EXPECT_TRUE(leftBeforeClosed);
  EXPECT_FALSE(gate.enter());
  gate.close();  // again: at once
}

// Work that begins once the gate is closed never runs: it answers what it
// was told to answer then.
TEST(VisitGate, WorkThatBeginsAfterTheGateClosedAnswersWithoutRunning) {
  auto gate = std::make_shared<VisitGate>();
  std::atomic<int> ran = 0;
  const auto work = [&ran] {
    ++ran;
    return 7;
  };
  EXPECT_EQ(WorkerPool::runInside(gate, -1, work).result(), 7);
  gate->close();
  EXPECT_EQ(WorkerPool::runInside(gate, -1, work).result(), -1);
  EXPECT_EQ(ran.load(), 1);
}

}  // namespace
