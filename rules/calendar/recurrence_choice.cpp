/*
 * Translates between the repetition options of the form and the two recurrence types. parsed()
 * writes an option out, choiceFor() reads one back by frequency alone, and exactChoice() names an
 * option only when nothing in the rule would be lost by it. Weekdays, days and months are judged
 * on the start's local date in the given zone.
 */
#include "rules/calendar/recurrence_choice.h"

#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"

namespace RecurrenceChoices {

QString label(RecurrenceChoice choice) {
  switch (choice) {
    case RecurrenceChoice::none:
      return Loc::string("questCard.recurrence.none", "Jamais");
    case RecurrenceChoice::daily:
      return Loc::string("questCard.recurrence.daily", "Tous les jours");
    case RecurrenceChoice::weekly:
      return Loc::string("questCard.recurrence.weekly", "Toutes les semaines");
    case RecurrenceChoice::monthly:
      return Loc::string("questCard.recurrence.monthly", "Tous les mois");
    case RecurrenceChoice::yearly:
      return Loc::string("questCard.recurrence.yearly", "Tous les ans");
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new option lacks a label.
  return QString();
}

std::optional<ParsedRecurrence> parsed(RecurrenceChoice choice, const QDateTime& start,
                                       const QTimeZone& zone) {
  using F = ParsedRecurrence::Frequency;
  ParsedRecurrence out;
  switch (choice) {
    case RecurrenceChoice::none:
      return std::nullopt;
    case RecurrenceChoice::daily:
      out.frequency = F::daily;
      break;
    case RecurrenceChoice::weekly:
      out.frequency = F::weekly;
      // The zone decides the weekday: a start on Sunday at 23:30 UTC in May is already Monday in
      // Paris. The other frequencies name no day and leave it to the start.
      out.weekdays = {CalendarTime::weekday(start, zone)};
      break;
    case RecurrenceChoice::monthly:
      out.frequency = F::monthly;
      break;
    case RecurrenceChoice::yearly:
      out.frequency = F::yearly;
      break;
  }
  return out;
}

RecurrenceChoice choiceFor(const std::optional<ParsedRecurrence>& recurrence) {
  // Mirrors parsed(), which writes the option none as no recurrence at all.
  if (!recurrence) return RecurrenceChoice::none;
  switch (recurrence->frequency) {
    case ParsedRecurrence::Frequency::daily:
      return RecurrenceChoice::daily;
    case ParsedRecurrence::Frequency::weekly:
      return RecurrenceChoice::weekly;
    case ParsedRecurrence::Frequency::monthly:
      return RecurrenceChoice::monthly;
    case ParsedRecurrence::Frequency::yearly:
      return RecurrenceChoice::yearly;
  }
  return RecurrenceChoice::none;
}

namespace {

// The list is empty or holds only `value`.
bool atMost(const QList<int>& list, int value) {
  // Values are compared as written, so -1 does not match 31 even when the start is the last day of
  // its month. Repeats of the same value pass.
  for (int v : list)
    if (v != value) return false;
  return true;
}

}  // namespace

std::optional<RecurrenceChoice> exactChoice(const RecurrenceRule& rule, const QDateTime& start,
                                            const QTimeZone& zone) {
  using F = RecurrenceRule::Frequency;
  // An end, a longer interval or a part that was not understood would be lost by choosing an
  // option.
  if (rule.interval > 1 || rule.otherParts || rule.count || rule.until) return std::nullopt;
  const QDate day = CalendarTime::localDate(start, zone);
  const bool noDays = rule.days.isEmpty();
  // A single plain weekday is redundant when it is the start's own. For a Tuesday start, TU is {3,
  // 0} and matches, while 2TU is {3, 2} and does not.
  const bool onStartWeekday =
      noDays ||
      (rule.days.size() == 1 && rule.days.first() == RecurrenceRule::Day{CalendarTime::weekday(day), 0});
  const bool onStartDay = atMost(rule.monthDays, day.day());
  const bool inStartMonth = atMost(rule.months, day.month());
  switch (rule.frequency) {
    case F::daily:
      // Any day or month list would make a daily rule skip days.
      if (noDays && rule.monthDays.isEmpty() && rule.months.isEmpty()) return RecurrenceChoice::daily;
      break;
    case F::weekly:
      if (onStartWeekday && rule.monthDays.isEmpty() && rule.months.isEmpty())
        return RecurrenceChoice::weekly;
      break;
    case F::monthly:
      if (noDays && onStartDay && rule.months.isEmpty()) return RecurrenceChoice::monthly;
      break;
    // For a start on 15 March, day 15 with month 3 passes, as does month 3 alone, but day 15 alone
    // does not.
    case F::yearly:
      // Days of the month without a month fall in every month of the year.
      if (noDays && onStartDay && inStartMonth && (rule.monthDays.isEmpty() || !rule.months.isEmpty()))
        return RecurrenceChoice::yearly;
      break;
    // Frequencies shorter than a day have no option in the form.
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace RecurrenceChoices
