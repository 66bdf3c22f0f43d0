/*
 * Holds the store's error constructor and the default listing, which is built on the virtual
 * events() and so works for a store that implements only that.
 */
#include "platform/event_store/event_store.h"

EventStoreError::EventStoreError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind(kind), message(message) {}

EventListing EventStore::listing(const QDateTime& start, const QDateTime& end,
                                 const std::optional<QStringList>& calendarIds,
                                 const std::atomic<bool>* cancelled, bool) {
  EventListing out;
  out.unreadFiles = unreadFileCount();
  out.events = events(start, end, calendarIds, cancelled);
  out.occurrences.reserve(out.events.size());
  // Event and occurrence share the index n: a series with three occurrences in the window gives
  // three events, numbered 0 to 2.
  for (qsizetype n = 0; n < out.events.size(); ++n) {
    const StoreEvent& e = out.events.at(n);
    out.occurrences.append({n, e.start, e.end, e.occurrenceDate, e.detached});
  }
  return out;
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_event_store.cpp"
