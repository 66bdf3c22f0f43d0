#pragma once
// The occurrences of a window as the events they belong to, each given once,
// and the times of each occurrence: the occurrences of a series differ only
// in those, and a window holds tens of thousands of occurrences of a few
// thousand events.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

#include "platform/event_store/store_event.h"

struct EventListing {
  struct Occurrence {
    qsizetype event = 0;  // its event, in `events`
    QDateTime start;
    QDateTime end;
    std::optional<QDateTime> occurrenceDate;
    bool detached = false;
  };

  // Each event with the times of one of its occurrences (which one is not
  // said): only the rest of it belongs to all of them.
  QList<StoreEvent> events;
  QList<Occurrence> occurrences;
  // What the listing was read from, as EventStore::contentKey gives it;
  // empty when the store cannot tell or was not asked.
  QByteArray contentKey;
  // How many of the calendars' files it was read without, or with only part
  // of (EventStore::unreadFileCount as it stood for this read): an event
  // missing from it may be in one of them rather than gone.
  qsizetype unreadFiles = 0;

  // The occurrence `n` whole, as a list of occurrences holds it.
  StoreEvent occurrence(qsizetype n) const {
    const Occurrence& o = occurrences.at(n);
    StoreEvent e = events.at(o.event);
    e.start = o.start;
    e.end = o.end;
    e.occurrenceDate = o.occurrenceDate;
    e.detached = o.detached;
    return e;
  }
};
