#pragma once
// A repetition rule as a calendar file writes it (the value of an RRULE),
// read into the parts that the card and the form put into words. Pure: an
// UNTIL without a zone is read on the wall clock of the zone given.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/parsed_recurrence.h"

struct RecurrenceRule {
  enum class Frequency { secondly, minutely, hourly, daily, weekly, monthly, yearly };

  // One BYDAY entry: "2TU" is the second Tuesday, "-1FR" the last Friday.
  struct Day {
    int weekday = 1;  // 1 = Sunday ... 7 = Saturday
    int ordinal = 0;  // 0: every such weekday
    bool operator==(const Day&) const = default;
  };

  Frequency frequency = Frequency::weekly;
  qint64 interval = 1;
  QList<Day> days;       // BYDAY
  QList<int> monthDays;  // BYMONTHDAY; negative counts from the month's end
  QList<int> months;     // BYMONTH, 1 ... 12
  // A part no wording covers (BYSETPOS, BYYEARDAY, BYWEEKNO, BYHOUR, a value
  // that does not read): the rule is then only named as custom.
  bool otherParts = false;
  std::optional<qint64> count;
  std::optional<QDateTime> until;  // the last instant the rule may give

  bool operator==(const RecurrenceRule&) const = default;

  // "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20251218T225959Z". A bare date
  // as UNTIL stands for the end of that day. Nothing without a frequency.
  static std::optional<RecurrenceRule> parse(const QString& text, const QTimeZone& zone);
  // The rule a sentence gave: its weekdays every week (or every day).
  static RecurrenceRule from(const ParsedRecurrence& recurrence);
};
