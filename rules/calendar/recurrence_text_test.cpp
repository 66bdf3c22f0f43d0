/*
 * Reads rule texts and compares their wording in French and English, all for one event that starts
 * on a Tuesday morning in Paris. The helper rule parses a text and described words it under a
 * chosen language, so a case passes through both the parser and the wording. Later tests fix where
 * the end date falls and which rules count as one of the form's options. The start matters
 * throughout: another weekday, day or month would change which parts are left unsaid.
 */
#include "rules/calendar/recurrence_text.h"

#include <gtest/gtest.h>

#include "rules/calendar/recurrence_choice.h"
#include "rules/core/loc.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// The locale supplies weekday names, month names and dates; the fixed words come from the language
// that described sets.
const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Tuesday 18 March 2025, 09:00 in Paris.
const QDateTime kStart(QDate(2025, 3, 18), QTime(9, 0), kParis);

// value() throws when the text does not parse, so a mistyped rule fails its test.
RecurrenceRule rule(const char* text) {
  return RecurrenceRule::parse(QString::fromLatin1(text), kParis).value();
}

QString described(const char* text, const QLocale& locale, const char* language) {
  // The scope has to be a named local: it must still be alive while describe looks up its words.
  const Loc::LanguageScope scope(QString::fromLatin1(language));
  return RecurrenceText::describe(rule(text), kStart, kParis, locale);
}

TEST(RecurrenceText, WeekdaysUntilADayReadAsTheirRunAndTheirLastDay) {
  // 22:59:59 UTC in December is 23:59:59 in Paris, so the 18th is still a full day of the rule.
  // The year is the start's and is not written.
  const char* weekdays = "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20251218T225959Z";
  EXPECT_EQ(described(weekdays, kFrench, "fr"), QStringLiteral("Du lundi au vendredi, jusqu'au 18 déc."));
  EXPECT_EQ(described(weekdays, kEnglish, "en"), QStringLiteral("Monday to Friday, until Dec 18"));
}

// Some rows turn on the start. BYDAY=TU and BYMONTHDAY=18 repeat its own date and become options,
// while 14 July is another date and is spelled out. Saturday and Sunday are two days, too few for
// a range; Monday to Thursday are four in a row and make one, even under FREQ=DAILY. TH,MO comes
// out Monday first. An end in 2026 shows its year, as the start is in 2025.
TEST(RecurrenceText, EachRuleInWords) {
  const struct {
    const char* rule;
    const char* french;
    const char* english;
  } cases[] = {
      // The form's own options keep their labels.
      {"FREQ=WEEKLY;BYDAY=TU", "Toutes les semaines", "Every week"},
      {"FREQ=MONTHLY;BYMONTHDAY=18", "Tous les mois", "Every month"},
      {"FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=18", "Tous les ans", "Every year"},
      // An interval, a set of days, a count.
      {"FREQ=WEEKLY;INTERVAL=2", "Toutes les 2 semaines", "Every 2 weeks"},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=TH,MO", "Toutes les 2 semaines, lundi et jeudi",
       "Every 2 weeks, Monday and Thursday"},
      {"FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=10", "Chaque lundi, mercredi et vendredi, 10 fois",
       "Every Monday, Wednesday, and Friday, 10 times"},
      {"FREQ=WEEKLY;BYDAY=SA,SU", "Chaque samedi et dimanche", "Every Saturday and Sunday"},
      {"FREQ=DAILY;BYDAY=MO,TU,WE,TH", "Du lundi au jeudi", "Monday to Thursday"},
      {"FREQ=DAILY;COUNT=1", "Tous les jours, une fois", "Every day, once"},
      {"FREQ=DAILY;INTERVAL=3;UNTIL=20260110", "Tous les 3 jours, jusqu'au 10 janv. 2026",
       "Every 3 days, until Jan 10, 2026"},
      // Months and years.
      {"FREQ=MONTHLY;BYDAY=2TU", "Tous les mois, le deuxième mardi", "Every month on the second Tuesday"},
      {"FREQ=MONTHLY;INTERVAL=3;BYDAY=-1FR", "Tous les 3 mois, le dernier vendredi",
       "Every 3 months on the last Friday"},
      {"FREQ=MONTHLY;BYMONTHDAY=1,15", "Tous les mois, le 1er et le 15", "Every month on day 1 and day 15"},
      {"FREQ=MONTHLY;BYMONTHDAY=-1", "Tous les mois, le dernier jour", "Every month on the last day"},
      {"FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=14", "Tous les ans, le 14 juillet", "Every year on July 14"},
      {"FREQ=YEARLY;BYMONTH=5;BYDAY=2SU", "Tous les ans en mai, le deuxième dimanche",
       "Every year in May on the second Sunday"},
      {"FREQ=YEARLY;INTERVAL=2", "Tous les 2 ans", "Every 2 years"},
      // What words do not cover is named as custom, with its end.
      {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "Récurrence personnalisée", "Custom repetition"},
      {"FREQ=HOURLY;COUNT=3", "Récurrence personnalisée, 3 fois", "Custom repetition, 3 times"},
      {"FREQ=MONTHLY;BYMONTHDAY=-2", "Récurrence personnalisée", "Custom repetition"},
  };
  // The rule text is streamed into each check, so a failure names its row.
  for (const auto& c : cases) {
    EXPECT_EQ(described(c.rule, kFrench, "fr"), QString::fromUtf8(c.french)) << c.rule;
    EXPECT_EQ(described(c.rule, kEnglish, "en"), QString::fromUtf8(c.english)) << c.rule;
  }
}

// The first two rows lie an hour apart on either side of the boundary: an UNTIL equal to the
// start's time still includes that day. The bare date counts as the end of its day, so the 20th
// stays as well.
TEST(RecurrenceText, TheEndIsTheLastDayTheRuleCanStillFallOn) {
  const struct {
    const char* rule;
    const char* french;
  } cases[] = {
      // 08:00 in Paris, before the 09:00 of the event: the 20th is past the end.
      {"FREQ=DAILY;UNTIL=20250320T070000Z", "Tous les jours, jusqu'au 19 mars"},
      {"FREQ=DAILY;UNTIL=20250320T080000Z", "Tous les jours, jusqu'au 20 mars"},
      // No zone: the wall clock of Paris.
      {"FREQ=DAILY;UNTIL=20250320T090000", "Tous les jours, jusqu'au 20 mars"},
      {"FREQ=DAILY;UNTIL=20250320", "Tous les jours, jusqu'au 20 mars"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(described(c.rule, kFrench, "fr"), QString::fromUtf8(c.french)) << c.rule;
}

// Calls exactChoice directly, which shows the option chosen and not just its label.
// FREQ=YEARLY;BYMONTH=3 takes its day from the start and so matches yearly. BYDAY=3TU does hit 18
// March 2025, the third Tuesday, but drifts to other days in other months. INTERVAL=x still
// parses, since rule() needs a value, yet it matches no option.
TEST(RecurrenceText, ARuleIsAnOptionOfTheFormOnlyWhenItGivesTheSameDates) {
  const struct {
    const char* rule;
    std::optional<RecurrenceChoice> choice;
  } cases[] = {
      {"FREQ=DAILY", RecurrenceChoice::daily},
      {"freq=daily;interval=1;wkst=MO", RecurrenceChoice::daily},
      {"FREQ=WEEKLY", RecurrenceChoice::weekly},
      {"FREQ=WEEKLY;BYDAY=TU", RecurrenceChoice::weekly},
      {"FREQ=MONTHLY", RecurrenceChoice::monthly},
      {"FREQ=YEARLY;BYMONTH=3", RecurrenceChoice::yearly},
      {"FREQ=WEEKLY;BYDAY=WE", std::nullopt},
      {"FREQ=WEEKLY;BYDAY=TU,TH", std::nullopt},
      {"FREQ=DAILY;COUNT=5", std::nullopt},
      {"FREQ=DAILY;UNTIL=20250401", std::nullopt},
      {"FREQ=MONTHLY;INTERVAL=2", std::nullopt},
      {"FREQ=MONTHLY;BYDAY=3TU", std::nullopt},
      // The 18th of every month, not of March alone.
      {"FREQ=YEARLY;BYMONTHDAY=18", std::nullopt},
      {"FREQ=DAILY;BYHOUR=9,17", std::nullopt},
      {"FREQ=DAILY;INTERVAL=x", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecurrenceChoices::exactChoice(rule(c.rule), kStart, kParis), c.choice) << c.rule;
  // Without a known frequency there is no rule at all, unlike an unreadable interval.
  EXPECT_FALSE(RecurrenceRule::parse(QStringLiteral("INTERVAL=2;COUNT=3"), kParis));
  EXPECT_FALSE(RecurrenceRule::parse(QStringLiteral("FREQ=FORTNIGHTLY"), kParis));
}

}  // namespace
