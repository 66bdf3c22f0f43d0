#pragma once
// Gives the memory the process freed back to the system. After a large
// window of quests is replaced, the allocator keeps the old one's pages
// (spread over the worker threads' arenas) unless asked to let them go.

namespace FreeMemory {

// Returns the free pages of every allocator arena to the system. Costs a
// walk of the heap: call it after a large release, not in a loop.
void release();
// The same on a pool thread, so that the caller goes on at once; nothing
// when such a release is already waiting or under way.
void releaseSoon();

// From now on every block of a quarter of a megabyte or more gets pages of
// its own, which go back to the system the moment the block is freed. By
// default the allocator raises that bar after each large block freed (up to
// 32 MB), so a window's lists of tens of thousands of quests or events end
// up inside the heap, where the holes they leave when replaced stay with the
// process until a trim. Call it first thing in main.
void keepLargeBlocksApart();

}  // namespace FreeMemory
