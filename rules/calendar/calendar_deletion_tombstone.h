#pragma once
// A meeting the user deleted through the integration pipeline, remembered
// so that the calendar's stale copy stays hidden until the calendar drops it.
// Kept in memory only; it never expires by time.

#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "rules/calendar/event_span.h"
#include "rules/core/instant.h"
#include "rules/quest/day_event.h"

struct CalendarDeletionTombstone {
  std::optional<QString> externalIdentifier;
  QString normalizedTitle;  // trimmed, lower-cased in every locale alike
  Instant startDate;
  Instant endDate;
  EventSpan span = EventSpan::thisEvent;

  bool operator==(const CalendarDeletionTombstone&) const = default;

  static CalendarDeletionTombstone make(const DayEvent& event, EventSpan span);
  static QString normalized(const QString& title);

  // Same meeting (identifier, else title and end within 60 s), and a start
  // this span reaches: within 60 s for this event; from 1 s before the
  // deleted start on for future events.
  bool matches(const DayEvent& event) const;

  // The tombstones that still match an event of this load, and the events
  // none of those hides, both in their order.
  static std::pair<QList<DayEvent>, QList<CalendarDeletionTombstone>> reconcile(
      const QList<DayEvent>& events, const QList<CalendarDeletionTombstone>& tombstones);

  // The list after a deletion of the event begins: same-span tombstones of
  // the event replaced by a new one at the end.
  static QList<CalendarDeletionTombstone> adding(const QList<CalendarDeletionTombstone>& tombstones,
                                                 const DayEvent& event, EventSpan span);
  // The list after that deletion failed: its same-span tombstones removed.
  static QList<CalendarDeletionTombstone> withdrawing(const QList<CalendarDeletionTombstone>& tombstones,
                                                      const DayEvent& event, EventSpan span);
};
