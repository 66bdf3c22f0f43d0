#pragma once
// The occurrences of the events of one file: recurrence rules, extra dates,
// excluded dates and changed occurrences (RECURRENCE-ID), with their zones.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "platform/event_store/ics_model.h"
#include "platform/event_store/store_event.h"

struct IcsSeries {
  QString uid;
  std::optional<qsizetype> master;  // index into IcsFile::events
  QList<qsizetype> overrides;       // components with a RECURRENCE-ID
};

struct IcsOccurrence {
  qsizetype component = -1;  // the component whose content this occurrence shows
  QDateTime start;
  QDateTime end;
  QDateTime occurrenceDate;  // the original start within the series
  bool detached = false;
};

namespace IcsExpansion {

// The series of a file grouped by UID, in the order they first appear.
QList<IcsSeries> series(const IcsFile& file);

// Whether the series repeats (a rule or extra dates on its master).
bool repeats(const IcsFile& file, const IcsSeries& series);

// Every occurrence overlapping [from, to); one without duration counts when
// it starts inside. In start order.
QList<IcsOccurrence> occurrences(const IcsFile& file, const IcsSeries& series, const QDateTime& from,
                                 const QDateTime& to, const QTimeZone& zone);

// The occurrence whose original start is exactly `occurrenceDate`.
std::optional<IcsOccurrence> occurrenceAt(const IcsFile& file, const IcsSeries& series,
                                          const QDateTime& occurrenceDate, const QTimeZone& zone);

// The first occurrence of the series: its master's start, else its earliest
// changed occurrence.
std::optional<IcsOccurrence> firstOccurrence(const IcsFile& file, const IcsSeries& series,
                                             const QTimeZone& zone);

// The end of a component's occurrence that starts at the given wall time.
QDateTime endFor(const IcsEvent& component, const IcsTime& wallStart, const QDateTime& start,
                 const QTimeZone& zone);

// The original starts of the master's occurrences strictly before `limit`
// (for cutting a series in two). Capped.
qint64 countBefore(const IcsEvent& master, const QDateTime& limit, const QTimeZone& zone);

// The series' first rule in the editor's shape, when it has one of the four
// frequencies.
std::optional<EventRecurrence> recurrenceOf(const IcsEvent& master, const QTimeZone& zone);

}  // namespace IcsExpansion
