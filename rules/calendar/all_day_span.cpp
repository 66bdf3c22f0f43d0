/*
 * Turns an event's start and exclusive end into inclusive local days, and writes them as text.
 */
#include "rules/calendar/all_day_span.h"

#include "rules/core/calendar_time.h"

AllDaySpan AllDaySpan::of(const Instant& start, const Instant& end, const QTimeZone& zone) {
  const QDate first = CalendarTime::localDate(start.toDateTime(), zone);
  // An end at midnight on 18 March, less one second, falls on the 17th.
  const QDate last = CalendarTime::localDate(end.addingSeconds(-1).toDateTime(), zone);
  return {first, last < first ? first : last};
}

QString AllDaySpan::label(const QString& pattern, const QLocale& locale) const {
  const QString from = locale.toString(first, pattern);
  if (last <= first) return from;
  return from + QStringLiteral(" \u2013 ") + locale.toString(last, pattern);
}
