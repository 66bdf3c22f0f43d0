#pragma once
// Gives the memory the process freed back to the system. After a large
// window of quests is replaced, the allocator keeps the old one's pages
// (spread over the worker threads' arenas) unless asked to let them go.

namespace FreeMemory {

// Returns the free pages of every allocator arena to the system. Costs a
// walk of the heap: call it after a large release, not in a loop.
void release();

}  // namespace FreeMemory
