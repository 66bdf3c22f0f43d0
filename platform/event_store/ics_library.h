#pragma once
// libical keeps process-wide state (its zone tables, its error settings):
// every use of it that may reach that state, by every store, goes through this
// one lock. Reading the events of a file's own text is kept clear of it
// (libical keeps its error number and scratch buffers per thread, and no
// getter the reader calls looks a zone up in libical's tables), so files are
// read side by side without it; the first use sets libical up (see
// `prepared`).

#include <QRecursiveMutex>

namespace IcsLibrary {
// Recursive: a writer holding it may call the reader's helpers.
QRecursiveMutex& mutex();
// Sets libical up once (a damaged value never aborts the process); true.
bool prepared();
}  // namespace IcsLibrary
