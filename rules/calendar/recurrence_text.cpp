/*
 * Words a rule in layers: describe first tries the form's own label, then repetition puts the rule
 * into words by its frequency, then the end is appended and the first letter raised. A helper that
 * has no words for a part returns nullopt, which travels up to describe; there the custom wording
 * takes its place and the end is still added. The helpers return lower-case fragments so that they
 * can be nested in one another. No state is kept between calls, but the result depends on the
 * current language as well as on the locale passed in.
 */
#include "rules/calendar/recurrence_text.h"

#include <algorithm>
#include <optional>

#include "rules/calendar/recurrence_choice.h"
#include "rules/core/calendar_time.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/loc.h"

namespace RecurrenceText {

namespace {

using Frequency = RecurrenceRule::Frequency;
using Day = RecurrenceRule::Day;

// Every unit, or every n units: "tous les jours", "toutes les 3 semaines".
QString every(Frequency frequency, qint64 interval) {
  // An interval of 1 or less reads as each single unit; the number is written from 2 on.
  const bool one = interval < 2;
  const QString n = QString::number(interval);
  switch (frequency) {
    case Frequency::daily:
      return one ? Loc::string("recurrence.every.day", "tous les jours")
                 : Loc::string("recurrence.every.days", "tous les %1 jours").arg(n);
    case Frequency::weekly:
      return one ? Loc::string("recurrence.every.week", "toutes les semaines")
                 : Loc::string("recurrence.every.weeks", "toutes les %1 semaines").arg(n);
    case Frequency::monthly:
      return one ? Loc::string("recurrence.every.month", "tous les mois")
                 : Loc::string("recurrence.every.months", "tous les %1 mois").arg(n);
    case Frequency::yearly:
      return one ? Loc::string("recurrence.every.year", "tous les ans")
                 : Loc::string("recurrence.every.years", "tous les %1 ans").arg(n);
    // Secondly, minutely and hourly have no wording. repetition returns nullopt for them without
    // coming here, so this empty text does not reach a sentence.
    default:
      return {};
  }
}

// The rule counts weekdays from 1 = Sunday, QLocale::dayName from 1 = Monday, so the number has to
// be converted before the lookup.
QString weekdayName(int weekday, const QLocale& locale) {
  return locale.dayName(CalendarTime::qtDayOfWeek(weekday), QLocale::LongFormat);
}

// Monday first: 0 = Monday ... 6 = Sunday.
int inWeek(int weekday) { return (weekday + 5) % 7; }

// "du lundi au vendredi" for three days or more in a row (a run), else
// "lundi et jeudi".
struct DaysPhrase {
  QString text;
  // Tells onWeekdays whether the text stands alone or needs the "chaque" wording around it.
  bool run = false;
};

// Takes its own copy of the list because it sorts it and drops entries. Sunday (1) maps to (1 + 5)
// % 7 = 6 and so comes last, after Saturday (7), which maps to 5.
DaysPhrase daysPhrase(QList<Day> days, const QLocale& locale) {
  std::sort(days.begin(), days.end(),
            [](const Day& a, const Day& b) { return inWeek(a.weekday) < inWeek(b.weekday); });
  // std::unique drops equal neighbours only, so the sort has to come first. Ordinals are ignored
  // here; repetition passes in days whose ordinal is 0.
  days.erase(std::unique(days.begin(), days.end(),
                         [](const Day& a, const Day& b) { return a.weekday == b.weekday; }),
             days.end());
  // Sorted, distinct days are in a row when first and last lie size - 1 apart. Monday to Friday
  // gives 4 - 0 = 4 for five days, a run; Monday, Wednesday, Friday gives 4 for three days, a
  // list. The week does not wrap: Saturday, Sunday, Monday sorts to 0, 5, 6 and is listed. The
  // size is tested first, so an empty list never reaches first() or last().
  const bool run =
      days.size() >= 3 && inWeek(days.last().weekday) - inWeek(days.first().weekday) == days.size() - 1;
  if (run)
    return {Loc::string("recurrence.dayRange", "du %1 au %2")
                .arg(weekdayName(days.first().weekday, locale), weekdayName(days.last().weekday, locale)),
            true};
  QStringList names;
  for (const Day& day : days) names.append(weekdayName(day.weekday, locale));
  return {locale.createSeparatedList(names), false};
}

// Weekdays of every week, or of every n weeks.
QString onWeekdays(const QList<Day>& days, qint64 interval, const QLocale& locale) {
  // Seven entries read as every day only while no week is skipped. With an interval of 2 they go
  // on to the range from Monday to Sunday, after "toutes les 2 semaines".
  if (days.size() == 7 && interval < 2) return every(Frequency::daily, 1);
  const DaysPhrase phrase = daysPhrase(days, locale);
  if (interval >= 2)
    return Loc::string("recurrence.everyWeeksOn", "toutes les %1 semaines, %2")
        .arg(QString::number(interval), phrase.text);
  // A run reads on its own; other days are each such day.
  return phrase.run ? phrase.text : Loc::string("recurrence.eachWeekday", "chaque %1").arg(phrase.text);
}

// An ordinal of 0 (a plain weekday), -2 or 6 has no word; the nullopt makes nthWeekdays give up.
std::optional<QString> ordinalWord(int ordinal) {
  switch (ordinal) {
    case 1:
      return Loc::string("recurrence.ordinal.1", "premier");
    case 2:
      return Loc::string("recurrence.ordinal.2", "deuxième");
    case 3:
      return Loc::string("recurrence.ordinal.3", "troisième");
    case 4:
      return Loc::string("recurrence.ordinal.4", "quatrième");
    case 5:
      return Loc::string("recurrence.ordinal.5", "cinquième");
    case -1:
      return Loc::string("recurrence.ordinal.last", "dernier");
    default:
      return std::nullopt;
  }
}

// "le deuxième mardi et le dernier vendredi"; nothing when a day has no
// ordinal or one without a word.
std::optional<QString> nthWeekdays(const QList<Day>& days, const QLocale& locale) {
  QStringList items;
  for (const Day& day : days) {
    const std::optional<QString> word = ordinalWord(day.ordinal);
    // One day without a word drops the whole phrase: leaving just that day out would describe a
    // different rule.
    if (!word) return std::nullopt;
    items.append(
        Loc::string("recurrence.nthWeekday", "le %1 %2").arg(*word, weekdayName(day.weekday, locale)));
  }
  return locale.createSeparatedList(items);
}

// "le 1er et le 15", "le dernier jour"; nothing for a day counted from the
// end other than the last.
std::optional<QString> monthDays(const QList<int>& days, const QLocale& locale) {
  QStringList items;
  // Days keep the order the rule gives them. 0 and anything below -1 reach the last branch and end
  // the phrase.
  for (int day : days) {
    if (day == 1)
      items.append(Loc::string("recurrence.monthDay.first", "le 1er"));
    else if (day == -1)
      items.append(Loc::string("recurrence.monthDay.last", "le dernier jour"));
    else if (day > 1)
      items.append(Loc::string("recurrence.monthDay", "le %1").arg(QString::number(day)));
    else
      return std::nullopt;
  }
  return locale.createSeparatedList(items);
}

QString monthNames(const QList<int>& months, const QLocale& locale) {
  QStringList names;
  // The standalone form is the month's name outside a full date, which some languages spell
  // differently.
  for (int month : months) names.append(locale.standaloneMonthName(month, QLocale::LongFormat));
  return locale.createSeparatedList(names);
}

// The joint itself is localised: French puts a comma before the detail, English the word "on".
QString on(const QString& base, const QString& detail) {
  return Loc::string("recurrence.on", "%1, %2").arg(base, detail);
}

// The rule without its end; nothing when words do not cover it.
std::optional<QString> repetition(const RecurrenceRule& rule, const QDate& start, const QLocale& locale) {
  if (rule.otherParts) return std::nullopt;
  const bool noDays = rule.days.isEmpty();
  // all_of is true for an empty list, so a rule without BYDAY passes this test too.
  const bool everyWeekday =
      std::all_of(rule.days.cbegin(), rule.days.cend(), [](const Day& d) { return d.ordinal == 0; });
  const bool noMonthDays = rule.monthDays.isEmpty();
  const bool noMonths = rule.months.isEmpty();
  switch (rule.frequency) {
    case Frequency::daily:
      if (!noMonthDays || !noMonths) return std::nullopt;
      if (noDays) return every(Frequency::daily, rule.interval);
      // Daily on certain weekdays gives the same dates as weekly on those days, so the weekly
      // wording is reused. With a longer interval the two differ, and the rule has no words.
      if (everyWeekday && rule.interval < 2) return onWeekdays(rule.days, 1, locale);
      return std::nullopt;
    case Frequency::weekly: {
      if (!noMonthDays || !noMonths || !everyWeekday) return std::nullopt;
      // A BYDAY that merely repeats the start's weekday adds nothing to the sentence: from a
      // Tuesday, INTERVAL=2;BYDAY=TU reads "toutes les 2 semaines".
      const Day startDay{CalendarTime::weekday(start), 0};
      if (noDays || rule.days == QList<Day>{startDay}) return every(Frequency::weekly, rule.interval);
      return onWeekdays(rule.days, rule.interval, locale);
    }
    case Frequency::monthly: {
      if (!noMonths) return std::nullopt;
      const QString base = every(Frequency::monthly, rule.interval);
      // Likewise a single month day equal to the start's is left unsaid.
      if (noDays && (noMonthDays || rule.monthDays == QList<int>{start.day()})) return base;
      if (noDays) {
        const auto days = monthDays(rule.monthDays, locale);
        return days ? std::optional(on(base, *days)) : std::nullopt;
      }
      // BYDAY together with BYMONTHDAY narrows the dates to those matching both, which no wording
      // expresses.
      if (!noMonthDays) return std::nullopt;
      const auto days = nthWeekdays(rule.days, locale);
      return days ? std::optional(on(base, *days)) : std::nullopt;
    }
    case Frequency::yearly: {
      const QString base = every(Frequency::yearly, rule.interval);
      const bool startMonth = noMonths || rule.months == QList<int>{start.month()};
      if (noDays && noMonthDays && startMonth) return base;
      // From here on the rule has days or month days. Without a month, BYMONTHDAY=18 falls in
      // every month, so a yearly sentence would mislead.
      if (noMonths) return std::nullopt;
      const QString inMonths =
          Loc::string("recurrence.inMonths", "%1 en %2").arg(base, monthNames(rule.months, locale));
      if (noDays && noMonthDays) return inMonths;
      // One month with one positive day makes a calendar date, so it is written as such ("le 14
      // juillet") instead of naming the month on its own. A negative day cannot form a QDate.
      if (noDays && rule.months.size() == 1 && rule.monthDays.size() == 1 && rule.monthDays.first() > 0) {
        // A leap year holds every date.
        const QDate date(2000, rule.months.first(), rule.monthDays.first());
        // 29 February passes, 31 April does not and turns the rule into a custom one.
        if (!date.isValid()) return std::nullopt;
        // The same zone builds and formats the moment, so the day cannot shift.
        const QString written =
            DateSkeleton::format(QDateTime(date, QTime(12, 0), QTimeZone::utc()), QTimeZone::utc(),
                                 QStringLiteral("dMMMM"), locale.name());
        return on(base, Loc::string("recurrence.date", "le %1").arg(written));
      }
      if (!noMonthDays) return std::nullopt;
      const auto days = nthWeekdays(rule.days, locale);
      return days ? std::optional(on(inMonths, *days)) : std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// The last day an UNTIL lets the rule fall on.
QDate lastDay(const QDateTime& until, const QDateTime& start, const QTimeZone& zone) {
  const QDateTime end = until.toTimeZone(zone);
  // The comparison is made on the wall clock of one zone, to the second. Dropping the start's
  // milliseconds lets an UNTIL in the same second keep its day.
  const QTime startTime = start.toTimeZone(zone).time();
  return end.time() < QTime(startTime.hour(), startTime.minute(), startTime.second()) ? end.date().addDays(-1)
                                                                                      : end.date();
}

// Applied last, to the finished sentence, since fragments end up in the middle of others. An empty
// text has no first letter to index.
QString capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text.at(0).toUpper();
  return text;
}

}  // namespace

QString describe(const RecurrenceRule& rule, const QDateTime& start, const QTimeZone& zone,
                 const QLocale& locale) {
  // A match returns before the end is considered. That loses nothing, as a rule with a COUNT or an
  // UNTIL is not one of the form's options.
  if (const auto choice = RecurrenceChoices::exactChoice(rule, start, zone))
    return RecurrenceChoices::label(*choice);
  const QDate startDay = CalendarTime::localDate(start, zone);
  QString text = repetition(rule, startDay, locale)
                     .value_or(Loc::string("recurrence.custom", "récurrence personnalisée"));
  // If a rule carries both ends, the date is the one shown.
  if (rule.until) {
    const QDate last = lastDay(*rule.until, start, zone);
    // The year compared is that of the last day, not of the UNTIL: one that falls early on 1
    // January can end on 31 December of the start's year, and then no year is written.
    const QString skeleton =
        last.year() == startDay.year() ? QStringLiteral("dMMM") : QStringLiteral("yMMMd");
    const QString date = DateSkeleton::format(QDateTime(last, QTime(12, 0), QTimeZone::utc()),
                                              QTimeZone::utc(), skeleton, locale.name());
    text = Loc::string("recurrence.until", "%1, jusqu'au %2").arg(text, date);
  } else if (rule.count) {
    text = *rule.count == 1
               ? Loc::string("recurrence.once", "%1, une fois").arg(text)
               : Loc::string("recurrence.times", "%1, %2 fois").arg(text, QString::number(*rule.count));
  }
  return capitalised(text);
}

// Uses the same key as the fallback in describe, so both read alike.
QString custom() { return capitalised(Loc::string("recurrence.custom", "récurrence personnalisée")); }

}  // namespace RecurrenceText
