/*
 * Walks each local day's opening window on a fixed grid and keeps the candidates that start no
 * earlier than `from` and overlap no widened busy interval. Each candidate is tested against the
 * busy list directly, so that list may be unsorted and overlap itself.
 */
#include "rules/calendar/availability.h"

#include <QTime>

#include "rules/core/calendar_time.h"

namespace Availability {
namespace {

bool isSettableHour(qint64 hour) { return hour >= 0 && hour <= 23; }

bool isWeekend(const QDate& date) {
  const int weekday = CalendarTime::weekday(date);
  // Weekdays are numbered from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek, where Monday
  // is 1.
  return weekday == 1 || weekday == 7;
}

std::optional<Instant> wallClockHour(const QDate& date, qint64 hour, const QTimeZone& zone) {
  // Checked before the narrowing to int. Hour 24 is refused, so a closing hour of 24 leaves every
  // day without slots.
  if (!isSettableHour(hour)) return std::nullopt;
  const QDateTime resolved = CalendarTime::resolveWallClock(date, QTime(int(hour), 0), zone);
  if (!resolved.isValid()) return std::nullopt;
  return Instant::fromDateTime(resolved);
}

}  // namespace

QList<DateInterval> openSlots(const QList<DateInterval>& busy, Instant from, const AvailabilityConfig& config,
                              const QTimeZone& zone) {
  QList<DateInterval> offered;
  if (config.slotMinutes < 1 || config.stepMinutes < 1 || config.dayStartHour >= config.dayEndHour ||
      config.horizonDays < 1 || config.breakMinutes < 0) {
    return offered;
  }
  // Converted to double before multiplying, so a huge number of minutes can't overflow an integer.
  const double slot = double(config.slotMinutes) * 60.0;
  const double step = double(config.stepMinutes) * 60.0;
  const double margin = double(config.breakMinutes) * 60.0;

  QList<DateInterval> widened;
  widened.reserve(busy.size());
  for (const DateInterval& b : busy) {
    widened.append({b.start.addingSeconds(-margin), b.end.addingSeconds(margin)});
  }

  const QDateTime fromDateTime = from.toDateTime();
  if (!fromDateTime.isValid()) return offered;
  const QDate firstDay = CalendarTime::localDate(fromDateTime, zone);
  for (qint64 offset = 0; offset < config.horizonDays; ++offset) {
    const QDate day = firstDay.addDays(offset);
    if (!day.isValid()) continue;
    if (config.weekdaysOnly && isWeekend(day)) continue;
    const auto windowStart = wallClockHour(day, config.dayStartHour, zone);
    const auto windowEnd = wallClockHour(day, config.dayEndHour, zone);
    if (!windowStart || !windowEnd) continue;
    // With a 9 to 12 window, 60-minute slots and a 30-minute step, the last start is 11:00; 11:30
    // would end at 12:30.
    for (Instant t = *windowStart; t.addingSeconds(slot) <= *windowEnd; t = t.addingSeconds(step)) {
      const DateInterval candidate{t, t.addingSeconds(slot)};
      // Early candidates are skipped and the grid stays put: from 10:10, the next start on a
      // half-hour grid is 10:30.
      if (candidate.start < from) continue;
      bool free = true;
      for (const DateInterval& b : widened) {
        if (b.overlaps(candidate)) {
          free = false;
          break;
        }
      }
      if (free) offered.append(candidate);
    }
  }
  return offered;
}

}  // namespace Availability
