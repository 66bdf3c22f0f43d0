/*
 * Proposes when to work on a ticket: quests become busy intervals, Availability returns the open
 * slots around them, and the first one gives the start. The search begins at the quarter hour
 * reached by rounding up, and a plain half-hour rule takes over when no slot is open. Combining a
 * day with a clock time is a separate helper. The zone passed in decides what day and hour mean.
 */
#include "rules/linear/linear_work_block.h"

#include <algorithm>

#include "rules/calendar/availability.h"
#include "rules/core/calendar_time.h"
#include "rules/core/instant.h"

namespace LinearWorkBlock {

QDateTime roundUpToStep(const QDateTime& date, int minutes, const QTimeZone& zone) {
  // The early return also keeps a step of 0 away from the modulo below.
  if (!date.isValid() || minutes < 1) return date;
  const QDateTime local = date.toTimeZone(zone);
  const int m = local.time().minute();
  // At 10:53 with a step of 15, 53 % 15 is 8, so 7 minutes are added and the result is 11:00.
  const int add = m % minutes == 0 ? 0 : minutes - m % minutes;
  // Clearing the seconds in absolute time keeps the minute even across a
  // zone whose offset is not whole minutes.
  const qint64 intoMinute = local.time().second() * 1000LL + local.time().msec();
  return local.addMSecs(-intoMinute).addSecs(add * 60LL);
}

std::optional<QDateTime> nextAvailableStart(const QList<Busy>& quests, const QDateTime& from,
                                            qint64 durationMin, const QTimeZone& zone) {
  QList<DateInterval> busy;
  busy.reserve(quests.size());
  for (const Busy& q : quests) {
    if (!q.start.isValid()) continue;
    const Instant start = Instant::fromDateTime(q.start);
    // A length of 0 counts as one minute, so a quest at 09:00 still pushes the block to 09:15.
    busy.append({start, start.addingSeconds(double(std::max<qint64>(q.durationMin, 1)) * 60)});
  }
  const AvailabilityConfig config{.slotMinutes = std::max<qint64>(durationMin, 1),
                                  .dayStartHour = 9,
                                  .dayEndHour = 18,
                                  .stepMinutes = 15,
                                  .breakMinutes = 0,
                                  .weekdaysOnly = false,
                                  .horizonDays = 10};
  const QDateTime rounded = roundUpToStep(from, 15, zone);
  const QList<DateInterval> open =
      Availability::openSlots(busy, Instant::fromDateTime(rounded), config, zone);
  if (open.isEmpty()) return std::nullopt;
  return open.first().start.toDateTime().toTimeZone(zone);
}

QDateTime nextHalfHour(const QDateTime& now, const QTimeZone& zone) {
  const QDateTime local = now.toTimeZone(zone);
  // Counting from the full hour drops minutes and seconds: 10:07 gives 10:30, and 10:30 gives
  // 11:00.
  const QDateTime hourStart = CalendarTime::settingTime(local, local.time().hour(), 0, zone);
  return hourStart.addSecs(local.time().minute() < 30 ? 30 * 60 : 60 * 60);
}

QDateTime proposedStart(const QList<Busy>& quests, const QDateTime& now, qint64 durationMin,
                        const QTimeZone& zone) {
  // The fallback does not look at the quests, so it can fall inside one.
  return nextAvailableStart(quests, now, durationMin, zone).value_or(nextHalfHour(now, zone));
}

QDateTime combine(const QDateTime& day, const QDateTime& time, const QTimeZone& zone) {
  if (!day.isValid() || !time.isValid()) return time;
  const QTime clock = time.toTimeZone(zone).time();
  const QDateTime made =
      CalendarTime::resolveWallClock(day.toTimeZone(zone).date(), QTime(clock.hour(), clock.minute()), zone);
  return made.isValid() ? made : time;
}

}  // namespace LinearWorkBlock
