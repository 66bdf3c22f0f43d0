#pragma once
// Gives the memory the process freed back to the system. After a large
// window of quests is replaced, the allocator keeps the old one's pages
// (spread over the worker threads' arenas) unless asked to let them go.

#include <QThreadPool>
#include <utility>

namespace FreeMemory {

// Returns the free pages of every allocator arena to the system. Costs a
// walk of the heap: call it after a large release, not in a loop.
void release();
// The same on a pool thread, so that the caller goes on at once; nothing
// when such a release is already waiting or under way.
void releaseSoon();

// Destroys `held` on a pool thread, then releases: freeing a replaced
// window's tens of thousands of values takes longer than the interface
// thread may stop for. What `held` shares with values kept elsewhere stays
// (the containers' counts are atomic); only the last holder frees.
template <typename T>
void dropSoon(T held) {
  QThreadPool::globalInstance()->start([held = std::move(held)]() mutable {
    { const T gone = std::move(held); }
    releaseSoon();
  });
}

// From now on every block of a quarter of a megabyte or more gets pages of
// its own, which go back to the system the moment the block is freed. By
// default the allocator raises that bar after each large block freed (up to
// 32 MB), so a window's lists of tens of thousands of quests or events end
// up inside the heap, where the holes they leave when replaced stay with the
// process until a trim. Call it first thing in main.
void keepLargeBlocksApart();

}  // namespace FreeMemory
