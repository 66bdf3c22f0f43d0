/*
 * Saves a recurrence rule to a stream and reads it back, and lists the days a walkable rule gives
 * by integer arithmetic on Julian days. Reading ends by checking the ranges that the walk's
 * divisions and array indexes rely on, and clears `walkable` when one fails. The walk jumps close
 * to the requested window in whole intervals counted from the series' start, then offers days in
 * ascending order. COUNT and UNTIL are stored but not applied here, so `visit` has to end the walk
 * by returning false.
 */
#include "platform/event_store/ics_rule.h"

#include <QDate>
#include <algorithm>
#include <array>

#include "platform/event_store/ics_stream.h"

// The order of fields is the stored format: operator>> below must read the same sequence. The flag
// before `until` tells the reader whether a time follows.
QDataStream& operator<<(QDataStream& out, const IcsRule& r) {
  out << quint8(r.frequency) << r.interval << r.count << bool(r.until);
  if (r.until) out << *r.until;
  return out << r.hasByParts << r.refused << r.walkable << r.weekStart << r.weekdays << r.ordinals
             << r.monthDays << r.months;
}

QDataStream& operator>>(QDataStream& in, IcsRule& r) {
  quint8 frequency = 0;
  bool hasUntil = false;
  in >> frequency >> r.interval >> r.count >> hasUntil;
  // A byte above the last enumerator becomes yearly, so 200 is read as 7 and the enum always holds
  // a named value.
  r.frequency = IcsRule::Frequency(std::min<quint8>(frequency, quint8(IcsRule::Frequency::yearly)));
  // The target may hold an earlier rule, whose end must not survive when the stream has none.
  r.until.reset();
  if (hasUntil) {
    IcsTime until;
    in >> until;
    r.until = until;
  }
  in >> r.hasByParts >> r.refused >> r.walkable >> r.weekStart;
  IcsStream::readList(in, r.weekdays);
  IcsStream::readList(in, r.ordinals);
  IcsStream::readList(in, r.monthDays);
  IcsStream::readList(in, r.months);
  // A damaged index may hold anything: a rule that could mislead the walk
  // is left to libical, which checks what it is given.
  const auto within = [](const QList<qint8>& list, int low, int high) {
    return std::all_of(list.cbegin(), list.cend(), [&](qint8 v) { return v >= low && v <= high; });
  };
  // The walk divides by the interval, uses weekdays to index a week's seven offsets, and reads
  // `ordinals` at the positions of `weekdays`; the two lists are read separately, so their lengths
  // can differ.
  if (r.walkable &&
      (r.interval < 1 || r.weekdays.size() != r.ordinals.size() || !within(r.weekdays, 1, 7) ||
       !within(r.ordinals, -5, 5) || !within(r.monthDays, -31, 31) || !within(r.months, 1, 12) ||
       r.weekStart < 1 || r.weekStart > 7 ||
       (r.frequency != IcsRule::Frequency::daily && r.frequency != IcsRule::Frequency::weekly &&
        r.frequency != IcsRule::Frequency::monthly && r.frequency != IcsRule::Frequency::yearly)))
    r.walkable = false;
  return in;
}

namespace IcsRules {
namespace {

// Qt's weekday (1 = Monday ... 7 = Sunday) of libical's (1 = Sunday ... 7 = Saturday).
int qtWeekday(int libicalWeekday) { return (libicalWeekday + 5) % 7 + 1; }

// Qt's weekday of a Julian day (positive for every year walked here).
int weekdayOf(qint64 day) { return int(day % 7) + 1; }

// The days of one month the rule gives, as marks by day of the month.
std::array<bool, 32> monthDaysOf(const IcsRule& rule, int year, int month, int startDay) {
  std::array<bool, 32> marks{};
  const QDate first(year, month, 1);
  const int length = first.daysInMonth();
  if (!rule.monthDays.isEmpty()) {
    for (qint8 d : rule.monthDays) {
      // In a 30-day month -1 gives 30, while -31 gives 0 and is dropped.
      const int day = d > 0 ? d : length + 1 + d;
      if (d != 0 && day >= 1 && day <= length) marks[day] = true;
    }
  } else if (!rule.weekdays.isEmpty()) {
    const int firstWeekday = weekdayOf(first.toJulianDay());
    for (qsizetype i = 0; i < rule.weekdays.size(); ++i) {
      // January 2025 begins on a Wednesday (3), so its first Tuesday (2) is 1 + (2 - 3 + 7) % 7 =
      // 7.
      const int firstOne = 1 + (qtWeekday(rule.weekdays.at(i)) - firstWeekday + 7) % 7;
      const int ordinal = rule.ordinals.at(i);
      if (ordinal == 0) {
        for (int day = firstOne; day <= length; day += 7) marks[day] = true;
      } else if (ordinal > 0) {
        const int day = firstOne + 7 * (ordinal - 1);
        if (day <= length) marks[day] = true;
      } else {
        // With 31 days and a first Tuesday on the 7th, the last is 7 + 7 * 3 = 28; ordinal -5 then
        // gives 0, so that month has no such day.
        const int lastOne = firstOne + 7 * ((length - firstOne) / 7);
        const int day = lastOne + 7 * (ordinal + 1);
        if (day >= 1) marks[day] = true;
      }
    }
  } else if (startDay <= length) {
    marks[startDay] = true;
  }
  return marks;
}

bool inList(const QList<qint8>& list, int value) { return list.isEmpty() || list.contains(qint8(value)); }

}  // namespace

void walkDays(const IcsRule& rule, qint64 firstDay, qint64 fromDay, qint64 lastDay,
              const std::function<bool(qint64)>& visit) {
  if (!rule.walkable || rule.interval < 1) return;
  // Keeps the differences below from going negative, where integer division would round the wrong
  // way.
  fromDay = std::max(fromDay, firstDay);
  const QDate start = QDate::fromJulianDay(firstDay);
  // Each day the rule gives, when it is one to visit; false to stop.
  auto offer = [&](qint64 day) {
    if (day < fromDay) return true;
    if (day > lastDay) return false;
    return visit(day);
  };
  switch (rule.frequency) {
    case IcsRule::Frequency::daily: {
      QList<int> weekdays;
      for (qint8 w : rule.weekdays) weekdays.append(qtWeekday(w));
      const qint64 step = rule.interval;
      // Rounds up to a whole number of steps from the start: with a step of 5 and a window 7 days
      // in, the walk begins at day 10.
      for (qint64 day = firstDay + (fromDay - firstDay + step - 1) / step * step; day <= lastDay;
           day += step) {
        if (!weekdays.isEmpty() && !weekdays.contains(weekdayOf(day))) continue;
        if (!rule.months.isEmpty() && !rule.months.contains(qint8(QDate::fromJulianDay(day).month())))
          continue;
        if (!offer(day)) return;
      }
      return;
    }
    case IcsRule::Frequency::weekly: {
      const int weekStart = qtWeekday(rule.weekStart);
      auto weekOf = [&](qint64 day) { return day - (weekdayOf(day) - weekStart + 7) % 7; };
      std::array<bool, 7> offsets{};
      if (rule.weekdays.isEmpty()) offsets[(weekdayOf(firstDay) - weekStart + 7) % 7] = true;
      for (qint8 w : rule.weekdays) offsets[(qtWeekday(w) - weekStart + 7) % 7] = true;
      const qint64 firstWeek = weekOf(firstDay);
      const qint64 period = 7 * qint64(rule.interval);
      // Rounds down, since the week around `fromDay` may still hold days to visit. With WKST=SU,
      // INTERVAL=2 and BYDAY=TU,SU from Tuesday 5 August 1997, the first week begins on the 3rd,
      // and the days are the 5th, 17th, 19th and 31st.
      for (qint64 week = firstWeek + (fromDay - firstWeek) / period * period; week <= lastDay;
           week += period) {
        for (int offset = 0; offset < 7; ++offset) {
          if (offsets[offset] && week + offset >= firstDay && !offer(week + offset)) return;
        }
      }
      return;
    }
    case IcsRule::Frequency::monthly: {
      // Months counted in one sequence, so an interval crosses year ends without special care.
      const qint64 firstMonth = qint64(start.year()) * 12 + start.month() - 1;
      const QDate from = QDate::fromJulianDay(fromDay);
      const qint64 fromMonth = qint64(from.year()) * 12 + from.month() - 1;
      for (qint64 index = firstMonth + (fromMonth - firstMonth) / rule.interval * rule.interval;;
           index += rule.interval) {
        const int year = int(index / 12);
        const int month = int(index % 12) + 1;
        const qint64 monthStart = QDate(year, month, 1).toJulianDay();
        // Ends the loop even for a rule whose months never contain the day, when `offer` is not
        // called at all.
        if (monthStart > lastDay) return;
        const auto marks = monthDaysOf(rule, year, month, start.day());
        for (int day = 1; day <= 31; ++day) {
          if (marks[day] && monthStart + day - 1 >= firstDay && !offer(monthStart + day - 1)) return;
        }
      }
    }
    case IcsRule::Frequency::yearly: {
      const QDate from = QDate::fromJulianDay(fromDay);
      for (int year = start.year() + (from.year() - start.year()) / rule.interval * rule.interval;;
           year += rule.interval) {
        if (QDate(year, 1, 1).toJulianDay() > lastDay) return;
        for (int month = 1; month <= 12; ++month) {
          // Without BYMONTH only the start's month counts.
          if (rule.months.isEmpty() ? month != start.month() : !inList(rule.months, month)) continue;
          if (!rule.weekdays.isEmpty()) {
            // Nth weekdays of each month of the rule.
            const qint64 monthStart = QDate(year, month, 1).toJulianDay();
            const auto marks = monthDaysOf(rule, year, month, start.day());
            for (int day = 1; day <= 31; ++day) {
              if (marks[day] && monthStart + day - 1 >= firstDay && !offer(monthStart + day - 1)) return;
            }
            continue;
          }
          // A date the year lacks is skipped, not moved: 29 February recurs only in leap years.
          const QDate date(year, month, start.day());
          if (date.isValid() && date.toJulianDay() >= firstDay && !offer(date.toJulianDay())) return;
        }
      }
    }
    default:
      return;
  }
}

}  // namespace IcsRules
