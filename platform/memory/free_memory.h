#pragma once
// Gives the memory the process freed back to the system. After a large
// window of quests is replaced, the allocator keeps the old one's pages
// (spread over the worker threads' arenas) unless asked to let them go.

#include <tuple>
#include <utility>

#include "platform/threads/worker_pool.h"

namespace FreeMemory {

// Returns the free pages of every allocator arena to the system. Costs a
// walk of the heap: call it after a large release, not in a loop. Nothing
// once the process ends.
void release();
// The same on a pool thread, so that the caller goes on at once; nothing
// when such a release is already waiting or under way. While a `Hold`
// lives, the release waits for the last hold to end.
void releaseSoon();

// Keeps releases back while it lives. The allocator's release locks each
// arena in turn for as long as it walks it (tens of milliseconds over a
// large heap), and every allocation or free of another thread in that arena
// waits meanwhile: work that allocates all the time on the interface thread
// (a load being published and laid out) holds releases back, and the last
// hold to end lets a waiting release run.
class Hold {
 public:
  Hold();
  ~Hold();
  Hold(Hold&& other) noexcept;
  Hold& operator=(Hold&&) = delete;
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  bool held_ = true;
};

// The process ends (its event loop is over and its stores go): from now on
// what dropSoon() and dropHere() are handed is left to the system, which
// takes the whole process's memory back at once, and nothing is released.
// Freeing a window of 50,000 events value by value held a quit for a
// quarter of a second of a busy core, on the interface thread or in the
// pool the quit waits for.
void processEnds();
bool processEnding();

// Destroys `held` on a pool thread, then releases: freeing a replaced
// window's tens of thousands of values takes longer than the interface
// thread may stop for. What `held` shares with values kept elsewhere stays
// (the containers' counts are atomic); only the last holder frees.
template <typename T>
void dropSoon(T held) {
  if (processEnding()) {
    (void)new T(std::move(held));  // left to the system, on purpose
    return;
  }
  WorkerPool::start([held = std::move(held)]() mutable {
    { const T gone = std::move(held); }
    releaseSoon();
  });
}

// Destroys what it is handed here and now, unless the process ends: a
// store's end hands it the values that grow with the calendar. Whatever
// shares them with `held` (a view's copy of the same list) frees nothing
// after it.
template <typename... T>
void dropHere(T... held) {
  if (processEnding()) (void)new std::tuple<T...>(std::move(held)...);  // left to the system, on purpose
}

// From now on every block of a quarter of a megabyte or more gets pages of
// its own, which go back to the system the moment the block is freed. By
// default the allocator raises that bar after each large block freed (up to
// 32 MB), so a window's lists of tens of thousands of quests or events end
// up inside the heap, where the holes they leave when replaced stay with the
// process until a trim. Call it first thing in main.
void keepLargeBlocksApart();

}  // namespace FreeMemory
