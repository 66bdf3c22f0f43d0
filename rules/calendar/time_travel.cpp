#include "rules/calendar/time_travel.h"

#include <algorithm>
#include <optional>

#include "rules/core/calendar_time.h"
#include "rules/core/numeric.h"

namespace TimeTravel {
namespace {

// The instant at which the primary clock shows hour:00:00 on the day.
QDateTime wallTime(const QDateTime& day, int hour, const QTimeZone& primary) {
  return CalendarTime::resolveWallClock(CalendarTime::localDate(day, primary), QTime(hour, 0), primary);
}

QString label(qint64 hour, qint64 minute) {
  return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

QString secondaryClock(const QDateTime& instant, const QTimeZone& secondary) {
  if (!instant.isValid()) return {};
  return label(CalendarTime::hour(instant, secondary), CalendarTime::minute(instant, secondary));
}

QList<HourRange> merge(QList<HourRange> ranges) {
  std::stable_sort(ranges.begin(), ranges.end(),
                   [](const HourRange& a, const HourRange& b) { return a.lower < b.lower; });
  QList<HourRange> out;
  for (const HourRange& r : ranges) {
    if (!out.isEmpty() && r.lower <= out.last().upper) {
      out.last().upper = std::max(out.last().upper, r.upper);
    } else {
      out.append(r);
    }
  }
  return out;
}

// Ranges that merely touch share no time and give nothing.
QList<HourRange> intersect(const QList<HourRange>& xs, const QList<HourRange>& ys) {
  QList<HourRange> out;
  for (const HourRange& x : xs) {
    for (const HourRange& y : ys) {
      const double lo = std::max(x.lower, y.lower);
      const double hi = std::min(x.upper, y.upper);
      if (lo < hi) out.append({lo, hi});
    }
  }
  return merge(out);
}

// Hours by which the secondary clock is behind the primary one at noon of the day.
std::optional<double> hoursBehind(const QDateTime& day, const QTimeZone& primary,
                                  const QTimeZone& secondary) {
  const QDateTime noon = wallTime(day, 12, primary);
  if (!noon.isValid()) return std::nullopt;
  return double(primary.offsetFromUtc(noon) - secondary.offsetFromUtc(noon)) / 3600.0;
}

}  // namespace

QString clockLabel(int localMinutes) {
  const qint64 m = Numeric::floorMod(localMinutes, 1440);
  return label(m / 60, m % 60);
}

QString secondaryHourLabel(int localHour, const QDateTime& on, const QTimeZone& primary,
                           const QTimeZone& secondary) {
  const QDateTime instant = localHour < 24 ? wallTime(on, std::max(localHour, 0), primary)
                                           : wallTime(on, 23, primary).addSecs(3600);
  return secondaryClock(instant, secondary);
}

QString secondaryClockLabel(int localMinutes, const QDateTime& on, const QTimeZone& primary,
                            const QTimeZone& secondary) {
  return secondaryClock(wallTime(on, 0, primary).addSecs(qint64(localMinutes) * 60), secondary);
}

QList<HourRange> workHoursOverlapLocalMulti(const QDateTime& day, const QTimeZone& primary,
                                            const QList<QTimeZone>& secondaries, const WorkHours& work) {
  const double ws = work.start;
  const double we = work.end;
  if (!(ws < we)) return {};
  QList<HourRange> result{{ws, we}};
  for (const QTimeZone& secondary : secondaries) {
    const auto d = hoursBehind(day, primary, secondary);
    if (!d) return {};
    const double a = ws + *d;
    const double b = we + *d;
    result = intersect(result, {{a - 24, b - 24}, {a, b}, {a + 24, b + 24}});
    if (result.isEmpty()) return result;
  }
  return result;
}

QList<HourRange> workHoursOverlapLocal(const QDateTime& day, const QTimeZone& primary,
                                       const QTimeZone& secondary, const WorkHours& work) {
  const double ws = work.start;
  const double we = work.end;
  if (!(ws < we)) return {};
  const auto d = hoursBehind(day, primary, secondary);
  if (!d) return {};
  QList<HourRange> collected;
  for (const double shift : {-24.0, 0.0, 24.0}) {
    const double lo = std::max(ws + *d + shift, ws);
    const double hi = std::min(we + *d + shift, we);
    if (!(lo < hi)) continue;
    const HourRange clamped{std::max(lo, 0.0), std::min(hi, 24.0)};
    // Only working hours outside the day could turn a range upside down.
    if (clamped.lower <= clamped.upper) collected.append(clamped);
  }
  return merge(collected);
}

}  // namespace TimeTravel
