#pragma once
// A recurrence rule as read once from its text, and the walk that follows
// the common rules without libical.
//
// libical's iterator makes one calendar computation per candidate date; a
// folder of a thousand weekly and daily series then costs most of a week's
// listing. The rules written most (every day, week, month or year, with an
// interval, COUNT or UNTIL, plain weekdays, days of the month, nth weekdays
// of the month, months of the year and their nth weekdays, as zone
// definitions write them) are walked here instead, with libical's
// results: the same dates in the same order, no date before the start.
// Every other rule, any start before 1583 (where libical counts days in the
// Julian calendar) and any date from 2582 on (where libical stops, at a
// point that depends on the rule) stay libical's.

#include <QDataStream>
#include <QList>
#include <functional>
#include <optional>

#include "platform/event_store/ics_time.h"

struct IcsRule {
  enum class Frequency : quint8 { none, secondly, minutely, hourly, daily, weekly, monthly, yearly };
  Frequency frequency = Frequency::none;
  qint32 interval = 1;
  qint32 count = 0;              // 0: none
  std::optional<IcsTime> until;  // a date, a UTC time or a floating time, as written
  bool hasByParts = false;       // any BY... part
  // libical refuses the rule with the series' start: it gives no date.
  bool refused = false;
  // The walk below follows the rule (else libical's iterator).
  bool walkable = false;
  quint8 weekStart = 2;  // libical's weekdays: 1 = Sunday ... 7 = Saturday
  // BYDAY: weekday (1 = Sunday ... 7 = Saturday) and ordinal (0: every one).
  QList<qint8> weekdays;
  QList<qint8> ordinals;
  QList<qint8> monthDays;  // BYMONTHDAY, negative from the end
  QList<qint8> months;     // BYMONTH

  bool operator==(const IcsRule&) const = default;
};

QDataStream& operator<<(QDataStream& out, const IcsRule& r);
QDataStream& operator>>(QDataStream& in, IcsRule& r);

namespace IcsRules {

// The years the walk covers.
inline constexpr int kFirstYear = 1583;
inline constexpr int kLastYear = 2582;

// Calls `visit(julianDay)` for each day the rule gives, in order, from
// `firstDay` (the series' start) on, for days from `fromDay` (the days
// before are passed over, as libical's iterator set to start there does;
// for a rule with COUNT, `fromDay` is the first day) to `lastDay`, until
// `visit` returns false. Only for a walkable rule.
void walkDays(const IcsRule& rule, qint64 firstDay, qint64 fromDay, qint64 lastDay,
              const std::function<bool(qint64)>& visit);

}  // namespace IcsRules
