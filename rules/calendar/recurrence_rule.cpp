/*
 * Reads a text rule such as "FREQ=WEEKLY;BYDAY=TU" into a RecurrenceRule, and builds one from a
 * ParsedRecurrence. parse() cuts the text into parts and gives each value to a small reader that
 * answers nothing on bad input. An unreadable part does not reject the rule but sets otherParts,
 * which tells callers that the fields are not the whole rule; only a missing or unknown FREQ
 * rejects it. The readers compare upper-case names, so parse() raises the case first.
 */
#include "rules/calendar/recurrence_rule.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "rules/core/calendar_time.h"
#include "rules/core/integer_text.h"

namespace {

using Frequency = RecurrenceRule::Frequency;

std::optional<Frequency> frequencyOf(QStringView value) {
  static const std::pair<const char*, Frequency> names[] = {
      {"SECONDLY", Frequency::secondly}, {"MINUTELY", Frequency::minutely}, {"HOURLY", Frequency::hourly},
      {"DAILY", Frequency::daily},       {"WEEKLY", Frequency::weekly},     {"MONTHLY", Frequency::monthly},
      {"YEARLY", Frequency::yearly}};
  for (const auto& [name, frequency] : names)
    if (value == QLatin1String(name)) return frequency;
  return std::nullopt;
}

// "SU" ... "SA" as 1 = Sunday ... 7 = Saturday.
std::optional<int> weekdayOf(QStringView code) {
  static const char* const codes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  for (int i = 0; i < 7; ++i)
    if (code == QLatin1String(codes[i])) return i + 1;
  return std::nullopt;
}

// Both bounds are inclusive, and the caller cannot tell text that is no number from a number out
// of range.
std::optional<qint64> numberIn(QStringView text, qint64 low, qint64 high) {
  const std::optional<qint64> n = IntegerText::parse(text);
  if (!n || *n < low || *n > high) return std::nullopt;
  return n;
}

// "2TU", "-1FR", "MO".
std::optional<RecurrenceRule::Day> dayOf(QStringView entry) {
  // Needed before the cuts below: chopped(2) requires at least two characters.
  if (entry.size() < 2) return std::nullopt;
  const std::optional<int> weekday = weekdayOf(entry.right(2));
  if (!weekday) return std::nullopt;
  const QStringView ordinal = entry.chopped(2);
  if (ordinal.isEmpty()) return RecurrenceRule::Day{*weekday, 0};
  // "-1FR" gives weekday 6 with ordinal -1. A written 0 is refused because 0 in Day means that no
  // ordinal was given, and "0MO" would otherwise pass for plain "MO".
  const std::optional<qint64> n = numberIn(ordinal, -53, 53);
  if (!n || *n == 0) return std::nullopt;
  return RecurrenceRule::Day{*weekday, int(*n)};
}

// A date, a wall-clock time of the zone, or a UTC time.
std::optional<QDateTime> untilOf(const QString& value, const QTimeZone& zone) {
  static const QRegularExpression shape(QStringLiteral("^([0-9]{8})(?:T([0-9]{6})(Z?))?$"));
  const QRegularExpressionMatch m = shape.match(value);
  if (!m.hasMatch()) return std::nullopt;
  // The pattern checks digits only, so "20250230" gets this far and is stopped as an invalid date.
  const QDate date = QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd"));
  if (!date.isValid()) return std::nullopt;
  // A bare date includes its whole day: "20250310" ends at 23:59:59 on 10 March in the zone, so an
  // event that afternoon still counts.
  if (!m.hasCaptured(2)) return CalendarTime::resolveWallClock(date, QTime(23, 59, 59), zone);
  const QTime time = QTime::fromString(m.captured(2), QStringLiteral("HHmmss"));
  if (!time.isValid()) return std::nullopt;
  if (m.captured(3) == QLatin1String("Z")) return QDateTime(date, time, QTimeZone::utc());
  return CalendarTime::resolveWallClock(date, time, zone);
}

template <class T, class Read>
bool readList(QStringView value, QList<T>& into, Read read) {
  // Reading stops at the first bad entry, and those before it stay in the list: "MO,XX,TU" leaves
  // Monday alone. The false result is what makes parse() mark such a list as incomplete.
  for (QStringView entry : value.split(u',')) {
    const auto item = read(entry.trimmed());
    if (!item) return false;
    into.append(T(*item));
  }
  return true;
}

}  // namespace

std::optional<RecurrenceRule> RecurrenceRule::parse(const QString& text, const QTimeZone& zone) {
  RecurrenceRule rule;
  // FREQ may stand anywhere among the parts, so its absence is known only after the loop.
  bool hasFrequency = false;
  // Skipping empty parts keeps a trailing semicolon from counting as an unknown part.
  for (QStringView part : QStringView(text).trimmed().split(u';', Qt::SkipEmptyParts)) {
    const qsizetype equals = part.indexOf(u'=');
    if (equals < 0) {
      rule.otherParts = true;
      continue;
    }
    const QString name = part.left(equals).trimmed().toString().toUpper();
    const QString value = part.mid(equals + 1).trimmed().toString().toUpper();
    bool read = true;
    if (name == QLatin1String("FREQ")) {
      const auto frequency = frequencyOf(value);
      if (!frequency) return std::nullopt;
      rule.frequency = *frequency;
      hasFrequency = true;
    } else if (name == QLatin1String("INTERVAL")) {
      const auto n = numberIn(value, 0, std::numeric_limits<qint32>::max());
      // An interval of 0 is accepted and becomes 1, while a negative or unreadable one leaves the
      // default and sets otherParts.
      if (n) rule.interval = std::max<qint64>(*n, 1);
      read = n.has_value();
    } else if (name == QLatin1String("COUNT")) {
      const auto n = numberIn(value, 1, std::numeric_limits<qint32>::max());
      // A count of 0 is refused by the lower bound, so it leaves the count unset and sets
      // otherParts.
      if (n) rule.count = *n;
      read = n.has_value();
    } else if (name == QLatin1String("UNTIL")) {
      rule.until = untilOf(value, zone);
      read = rule.until.has_value();
    } else if (name == QLatin1String("BYDAY")) {
      read = readList(value, rule.days, dayOf);
    } else if (name == QLatin1String("BYMONTHDAY")) {
      read = readList(value, rule.monthDays, [](QStringView v) {
        const auto n = numberIn(v, -31, 31);
        // Negative days count back from the end of the month; 0 names no day and is refused.
        return n && *n != 0 ? n : std::nullopt;
      });
    } else if (name == QLatin1String("BYMONTH")) {
      read = readList(value, rule.months, [](QStringView v) { return numberIn(v, 1, 12); });
    } else if (name == QLatin1String("WKST")) {
      // The week's first day only moves the dates of a few rare rules.
      read = weekdayOf(value).has_value();
    } else {
      // Names not handled above, such as BYSETPOS, end here.
      read = false;
    }
    if (!read) rule.otherParts = true;
  }
  if (!hasFrequency) return std::nullopt;
  return rule;
}

RecurrenceRule RecurrenceRule::from(const ParsedRecurrence& recurrence) {
  RecurrenceRule rule;
  switch (recurrence.frequency) {
    case ParsedRecurrence::Frequency::daily:
      rule.frequency = Frequency::daily;
      break;
    case ParsedRecurrence::Frequency::weekly:
      rule.frequency = Frequency::weekly;
      break;
    case ParsedRecurrence::Frequency::monthly:
      rule.frequency = Frequency::monthly;
      break;
    case ParsedRecurrence::Frequency::yearly:
      rule.frequency = Frequency::yearly;
      break;
  }
  // Intervals of zero or less become 1, as parse() does for 0.
  rule.interval = std::max<qint64>(recurrence.interval, 1);
  for (int weekday : recurrence.weekdays) {
    const Day day{weekday, 0};
    // Weekdays outside 1 to 7 and repeats are dropped: 3, 3, 9 leaves one Tuesday. Repeats matter
    // because RecurrenceChoices::exactChoice accepts a weekly rule with days only when there is
    // exactly one.
    if (weekday >= 1 && weekday <= 7 && !rule.days.contains(day)) rule.days.append(day);
  }
  // A count of zero or less is left out, so the rule then has no limit by count.
  if (recurrence.count && *recurrence.count > 0) rule.count = recurrence.count;
  rule.until = recurrence.until;
  return rule;
}
