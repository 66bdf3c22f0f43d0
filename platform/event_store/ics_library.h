#pragma once
// libical keeps process-wide state (error numbers, zone tables): every use of
// it, by every store, goes through this one lock.

#include <QRecursiveMutex>

namespace IcsLibrary {
// Recursive: a writer holding it may call the reader's helpers.
QRecursiveMutex& mutex();
}  // namespace IcsLibrary
