/*
 * Tries a full date-time before a bare day when reading, and writes in UTC.
 */
#include "rules/calendar/google_date_format.h"

#include "rules/core/calendar_time.h"

namespace GoogleDateFormat {

std::optional<QDateTime> parseDateTime(const QString& text) { return CalendarTime::parseIso8601(text); }

std::optional<QDateTime> parse(const QString& text, const QTimeZone& zone) {
  if (auto instant = parseDateTime(text)) return instant;
  const auto day = CalendarTime::dateFromDayKey(text);
  if (!day) return std::nullopt;
  // The zone's midnight, given in UTC: 2025-03-04 in Paris is 23:00 on the 3rd.
  return CalendarTime::startOfDay(*day, zone).toUTC();
}

QString string(const QDateTime& instant) {
  return instant.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

}  // namespace GoogleDateFormat
