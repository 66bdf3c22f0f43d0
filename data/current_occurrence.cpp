#include "data/current_occurrence.h"

std::optional<StoreEvent> currentOccurrence(EventStore& store, const StoreEvent& known) {
  store.reset();
  const std::optional<StoreEvent> series = store.event(known.identifier);
  if (!series || !series->recurs) return series;
  if (!known.occurrenceDate) return std::nullopt;
  return store.occurrence(known.identifier, *known.occurrenceDate);
}
