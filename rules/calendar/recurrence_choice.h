#pragma once
// The repetitions the edit form offers, and what each writes: every day,
// week, month or year from the event's own start, with no end.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/parsed_recurrence.h"
#include "rules/calendar/recurrence_rule.h"
#include "rules/core/enum_coding.h"

// The recurrence options of the form, in the order they are offered.
enum class RecurrenceChoice { none, daily, weekly, monthly, yearly };

template <>
struct EnumTable<RecurrenceChoice> {
  static constexpr EnumCase<RecurrenceChoice> cases[] = {{RecurrenceChoice::none, "none"},
                                                         {RecurrenceChoice::daily, "daily"},
                                                         {RecurrenceChoice::weekly, "weekly"},
                                                         {RecurrenceChoice::monthly, "monthly"},
                                                         {RecurrenceChoice::yearly, "yearly"}};
};

namespace RecurrenceChoices {
// "Jamais", "Tous les jours", "Toutes les semaines", "Tous les mois", "Tous les ans".
QString label(RecurrenceChoice choice);
// Every unit once; a weekly rule falls on the start's weekday in the zone.
std::optional<ParsedRecurrence> parsed(RecurrenceChoice choice, const QDateTime& start,
                                       const QTimeZone& zone);
// The option of the same frequency, whatever the interval, days and end.
RecurrenceChoice choiceFor(const std::optional<ParsedRecurrence>& recurrence);
// The option that gives exactly the rule's dates from `start`: the same
// frequency every single unit, no end, and no day but the start's own
// (a weekly rule on the start's weekday, a monthly one on its day of the
// month, a yearly one on its date). Nothing for any other rule.
std::optional<RecurrenceChoice> exactChoice(const RecurrenceRule& rule, const QDateTime& start,
                                            const QTimeZone& zone);
}  // namespace RecurrenceChoices
