/*
 * Places instants and segments on a day's dial by the time elapsed between two wall-clock hours.
 * Both public functions first get the window from dial(), then divide the seconds since its start
 * by its length. Without a valid window, fraction gives nothing and arcs gives an empty list.
 */
#include "rules/calendar/radial_day.h"

#include <algorithm>

#include "rules/core/calendar_time.h"
#include "rules/core/numeric.h"

namespace RadialDay {
namespace {

struct Window {
  QDateTime start;
  QDateTime end;
};

// An hour beyond 0..23 moves to another day, as calendar components do.
QDateTime wallHour(const QDate& date, int hour, const QTimeZone& zone) {
  // Flooring covers both directions: hour 24 is hour 0 of the next day, and hour -1 is hour 23 of
  // the day before.
  const QDate day = date.addDays(Numeric::floorDiv(hour, 24));
  if (!day.isValid()) return {};
  return CalendarTime::resolveWallClock(day, QTime(int(Numeric::floorMod(hour, 24)), 0), zone);
}

std::optional<Window> dial(const QDateTime& day, const RadialConfig& config, const QTimeZone& zone) {
  const QDate date = CalendarTime::localDate(day, zone);
  Window w{wallHour(date, config.dayStartHour, zone), wallHour(date, config.dayEndHour, zone)};
  // An end strictly after the start also keeps the divisors in fraction and arcs above zero.
  if (!w.start.isValid() || !w.end.isValid() || w.end <= w.start) return std::nullopt;
  return w;
}

double secondsBetween(const QDateTime& from, const QDateTime& to) {
  return double(from.msecsTo(to)) / 1000.0;
}

}  // namespace

std::optional<double> fraction(const QDateTime& instant, const QDateTime& day, const RadialConfig& config,
                               const QTimeZone& zone) {
  const auto w = dial(day, config, zone);
  if (!w) return std::nullopt;
  const double f = secondsBetween(w->start, instant) / secondsBetween(w->start, w->end);
  // Both edges belong to the dial: on one from 8 to 20, 20:00 gives 1.0 and 20:01 nothing.
  if (f < 0 || f > 1) return std::nullopt;
  return f;
}

QList<RadialArc> arcs(const QList<std::pair<QDateTime, QDateTime>>& segments, const QDateTime& day,
                      const RadialConfig& config, const QTimeZone& zone) {
  QList<RadialArc> out;
  const auto w = dial(day, config, zone);
  if (!w) return out;
  const double span = secondsBetween(w->start, w->end);
  for (const auto& [start, end] : segments) {
    // A segment outside the window comes out reversed and is dropped below: 21:00 to 22:00 on a
    // dial ending at 20:00 gives s = 21:00 and e = 20:00.
    const QDateTime s = std::max(start, w->start);
    const QDateTime e = std::min(end, w->end);
    if (!(e > s)) continue;
    out.append({secondsBetween(w->start, s) / span, secondsBetween(w->start, e) / span});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const RadialArc& a, const RadialArc& b) { return a.startFrac < b.startFrac; });
  return out;
}

}  // namespace RadialDay
