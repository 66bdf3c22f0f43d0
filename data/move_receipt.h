#pragma once
// What the calendar write of one move found before it changed anything, so
// that undoing the move puts back just what the move changed: the time of a
// single event, or an occurrence of a series as it was (following its series,
// or with the changes of its own it already had).
//
// The mover hands a fresh receipt to the store with each move it records and
// keeps it with the record. The store marks it when the move goes to the
// calendar folder (at once, on the main thread) and fills it when the write
// succeeded (on its worker). The undo's write reads it on the same chain of
// writes, after the move's.

#include <optional>

#include "platform/event_store/store_event.h"

struct MoveReceipt {
  bool inCalendar = false;
  std::optional<StoreEvent> before;
};
