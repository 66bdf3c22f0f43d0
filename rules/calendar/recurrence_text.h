#pragma once
// A repetition rule in words, as the quest card and its edit form show it.
// Words come from the current language, weekday and month names and dates
// from the locale given, dates on the wall clock of the zone given.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include "rules/calendar/recurrence_rule.h"

namespace RecurrenceText {

// The rule of an event that starts at `start`: one of the form's options by
// its own label ("Toutes les semaines"), any other rule in words ("Du lundi
// au vendredi, jusqu'au 18 déc.", "Toutes les 2 semaines, lundi et jeudi,
// 10 fois", "Tous les mois, le deuxième mardi"). A rule that words do not
// cover is named as custom, with its end. The end date is the last day the
// rule can still fall on: an UNTIL before the event's time of day on its
// day ends the day before. Its year shows only when it is not the start's.
QString describe(const RecurrenceRule& rule, const QDateTime& start, const QTimeZone& zone,
                 const QLocale& locale);

// A repetition the calendar gives by extra dates alone, with no rule.
QString custom();

}  // namespace RecurrenceText
