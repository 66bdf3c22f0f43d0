#pragma once
// The occurrence a caller knows, as the calendar holds it now: a single
// event by its identifier, an occurrence of a series by its identifier and
// original start (so one moved since is still found); none once it is gone.
// What a sync wrote since the store last read counts, noticed or not. File
// work: call it on a worker.

#include <optional>

#include "platform/event_store/event_store.h"

std::optional<StoreEvent> currentOccurrence(EventStore& store, const StoreEvent& known);
