/*
 * Computes the hours shown around a ghost event and picks the events that overlap them. window
 * turns a start and a duration into clock hours, bounds turns such hours into instants on the
 * ghost's day, and visibleEvents compares the events with those instants. The hours carry no date,
 * so the later calls need the same ghostStart and zone that gave them.
 */
#include "rules/calendar/forge_day_window.h"

#include <algorithm>

#include "rules/core/calendar_time.h"

namespace ForgeDayWindow {

qint64 effectiveMinutes(qint64 durationMin) { return std::max(durationMin, minimumMinutes); }

QDateTime ghostEnd(const QDateTime& ghostStart, qint64 durationMin) {
  return ghostStart.addSecs(effectiveMinutes(durationMin) * 60);
}

Hours window(const QDateTime& ghostStart, qint64 durationMin, const QTimeZone& zone) {
  const QTime start = ghostStart.toTimeZone(zone).time();
  const QTime end = ghostEnd(ghostStart, durationMin).toTimeZone(zone).time();
  const int s = std::max(start.hour() - 1, 0);
  // Minutes past the hour round the end up before the extra hour is added: an end at 16:00 gives
  // 17, one at 16:10 gives 18.
  const int e = end.hour() + 1 + (end.minute() != 0 ? 1 : 0);
  // Past midnight the end hour is small and s + 4 wins. 22:30 for 120 minutes gives s = 21 and e =
  // 2; 25 is cut to 24, and the start then moves back to 20 to keep four hours.
  const int endHour = std::min(std::max(s + 4, e), 24);
  return {std::min(endHour - 4, s), endHour};
}

std::optional<std::pair<QDateTime, QDateTime>> bounds(const QDateTime& ghostStart, Hours hours,
                                                      const QTimeZone& zone) {
  const QDate day = CalendarTime::localDate(ghostStart, zone);
  // Wall-clock hours: on a day the clocks change, 14h is still 14h.
  const auto atHour = [&](int hour) {
    // QTime has no hour 24, so the end of the day is the start of the next.
    return hour >= 24 ? CalendarTime::startOfDay(day.addDays(1), zone)
                      : CalendarTime::resolveWallClock(day, QTime(hour, 0), zone);
  };
  const QDateTime a = atHour(hours.startHour);
  const QDateTime b = atHour(hours.endHour);
  if (!a.isValid() || !b.isValid()) return std::nullopt;
  return std::pair{a, b};
}

QList<DayEvent> visibleEvents(const QList<DayEvent>& events, const QDateTime& ghostStart, Hours hours,
                              const QTimeZone& zone) {
  const auto range = bounds(ghostStart, hours, zone);
  if (!range) return {};
  const Instant from = Instant::fromDateTime(range->first);
  const Instant to = Instant::fromDateTime(range->second);
  QList<DayEvent> shown;
  for (const DayEvent& event : events) {
    if (event.startDate < to && event.endDate > from) shown.append(event);
  }
  return shown;
}

}  // namespace ForgeDayWindow
