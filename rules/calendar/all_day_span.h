#pragma once
// The days an all-day event covers, and how they read. Its end is
// exclusive: an event of one day ends at the start of the next, so its last
// day is the one before its end (never before its first).

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include "rules/core/instant.h"

struct AllDaySpan {
  QDate first;
  QDate last;

  // From the event's start and exclusive end, as days of the zone.
  static AllDaySpan of(const Instant& start, const Instant& end, const QTimeZone& zone);

  qint64 days() const { return first.daysTo(last) + 1; }
  // One day as `pattern` writes it ("mar. 18 mars 2025"); more, the first and
  // the last joined by a dash ("ven. 14 mars 2025 – dim. 16 mars 2025").
  QString label(const QString& pattern, const QLocale& locale) const;

  bool operator==(const AllDaySpan&) const = default;
};
