/*
 * Checks, with tables of alarms and the wording expected for them, how an event's alarms turn into
 * instants, minute counts and card text. The timed cases share one meeting and go through instant,
 * minutesBefore, beyondMinutesBefore and text. The whole-day cases go through wholeDayText, which
 * takes the first day and the day after the last one. Expected instants carry their own offset,
 * while the wording is read in kParis.
 */
#include "rules/calendar/event_alarm.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// The offset written in the text decides the instant: "2026-12-30T09:00:00+01:00" becomes 08:00
// UTC.
QDateTime paris(const char* wall) {
  return QDateTime::fromString(QString::fromLatin1(wall), Qt::ISODate).toUTC();
}

// Each alarm on a 09:00-10:00 meeting: when it rings, the minutes before the
// start the notifier counts (never later than the alarm), whether a list of
// minutes before the start says it, and what the card says.
TEST(EventAlarms, WhenEachAlarmRingsAndWhatTheCardSays) {
  const QDateTime start = paris("2026-12-30T09:00:00+01:00");
  const QDateTime end = paris("2026-12-30T10:00:00+01:00");
  const struct {
    EventAlarm alarm;
    const char* rings;
    // Rounded up between two minutes: 90 seconds before the start is 1.5 minutes and gives 2, so a
    // reminder set from it rings at 08:58:00, ahead of 08:58:30. Negative once the alarm rings
    // after the start.
    qint64 minutesBefore;
    // True for the alarms tied to the end or to a fixed instant, even when they ring before the
    // start: fromEnd(-5400) rings 30 minutes ahead and is still beyond. Among those tied to the
    // start, only the one that rings after it is.
    bool beyond;
    const char* text;
  } cases[] = {
      {EventAlarm::fromStart(-900), "2026-12-30T08:45:00+01:00", 15, false, "Rappel 15 min avant"},
      {EventAlarm::fromStart(0), "2026-12-30T09:00:00+01:00", 0, false, "Rappel à l'heure"},
      {EventAlarm::fromStart(-90), "2026-12-30T08:58:30+01:00", 2, false, "Rappel 2 min avant"},
      {EventAlarm::fromStart(300), "2026-12-30T09:05:00+01:00", -5, true, "Rappel 5 min après le début"},
      {EventAlarm::fromEnd(-900), "2026-12-30T09:45:00+01:00", -45, true, "Rappel 15 min avant la fin"},
      {EventAlarm::fromEnd(-3600), "2026-12-30T09:00:00+01:00", 0, true, "Rappel 1 h avant la fin"},
      {EventAlarm::fromEnd(0), "2026-12-30T10:00:00+01:00", -60, true, "Rappel à la fin"},
      {EventAlarm::fromEnd(600), "2026-12-30T10:10:00+01:00", -70, true, "Rappel 10 min après la fin"},
      {EventAlarm::fromEnd(-5400), "2026-12-30T08:30:00+01:00", 30, true, "Rappel 90 min avant la fin"},
      {EventAlarm::at(paris("2026-12-29T18:00:30+01:00")), "2026-12-29T18:00:30+01:00", 900, true,
       "Rappel le mar. 29 déc. à 18:00"},
  };
  const QLocale french(QLocale::French, QLocale::France);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rings);
    EXPECT_EQ(EventAlarms::instant(c.alarm, start, end), paris(c.rings));
    EXPECT_EQ(EventAlarms::minutesBefore(c.alarm, start, end), c.minutesBefore);
    EXPECT_EQ(EventAlarms::beyondMinutesBefore({c.alarm}).size(), c.beyond ? 1 : 0);
    EXPECT_EQ(EventAlarms::text(c.alarm, kParis, french), QString::fromUtf8(c.text));
  }
  // The alarm tied to the end is dropped; the others keep their order and their sign.
  EXPECT_EQ(EventAlarms::secondsFromStart(
                {EventAlarm::fromStart(-900), EventAlarm::fromEnd(-900), EventAlarm::fromStart(300)}),
            (QList<qint64>{-900, 300}));
}

// Each alarm of "Congé", all day Tuesday 29 and Wednesday 30 December, says
// when it rings as a person would: the day counted from the first one and
// the clock time, never minutes before a midnight.
TEST(EventAlarms, AWholeDaysAlarmSaysItsDayAndTime) {
  const QDate first(2026, 12, 29);
  // Exclusive end, so offsets from the end count back from the midnight that opens the 31st: minus
  // 15 minutes is Wednesday 30 at 23:45, and minus two days and three hours is the 28th at 21:00,
  // the day before the first.
  const QDate after(2026, 12, 31);
  const struct {
    EventAlarm alarm;
    const char* text;
  } cases[] = {
      {EventAlarm::fromStart(-155 * 60), "Rappel la veille à 21:25"},
      {EventAlarm::fromStart(-1440 * 60), "Rappel la veille à 00:00"},
      {EventAlarm::fromStart(-(1440 + 360) * 60), "Rappel 2 jours avant à 18:00"},
      {EventAlarm::fromStart(-10080 * 60), "Rappel 7 jours avant à 00:00"},
      {EventAlarm::fromStart(0), "Rappel le jour même à 00:00"},
      {EventAlarm::fromStart(9 * 3600), "Rappel le jour même à 09:00"},
      {EventAlarm::fromStart(-30), "Rappel la veille à 23:59"},  // 23:59:30, read to the minute
      {EventAlarm::fromEnd(-15 * 60), "Rappel le mer. 30 déc. à 23:45"},
      {EventAlarm::fromEnd(-2 * 1440 * 60 - 3 * 3600), "Rappel la veille à 21:00"},
      {EventAlarm::at(paris("2026-12-29T08:30:00+01:00")), "Rappel le jour même à 08:30"},
  };
  const QLocale french(QLocale::French, QLocale::France);
  for (const auto& c : cases)
    EXPECT_EQ(EventAlarms::wholeDayText(c.alarm, first, after, kParis, french), QString::fromUtf8(c.text))
        << c.text;
}

TEST(EventAlarms, TheCardSpeaksEnglishInEnglish) {
  // The two calls to text below pass no locale, so the English they expect rests on this scope,
  // which has to live until the end of the test.
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(EventAlarms::text(EventAlarm::fromEnd(-900), kParis),
            QStringLiteral("Reminder 15 min before the end"));
  EXPECT_EQ(EventAlarms::text(EventAlarm::fromStart(7200), kParis),
            QStringLiteral("Reminder 2 h after the start"));
  const QDate first(2026, 12, 29);
  const QLocale british(QLocale::English, QLocale::UnitedKingdom);
  // 155 minutes are 2 h 35, which taken from midnight gives 21:25 on the day before.
  EXPECT_EQ(
      EventAlarms::wholeDayText(EventAlarm::fromStart(-155 * 60), first, first.addDays(1), kParis, british),
      QStringLiteral("Reminder the day before at 21:25"));
  EXPECT_EQ(
      EventAlarms::wholeDayText(EventAlarm::fromStart(9 * 3600), first, first.addDays(1), kParis, british),
      QStringLiteral("Reminder on the day at 09:00"));
  EXPECT_EQ(EventAlarms::wholeDayText(EventAlarm::fromStart(-3 * 1440 * 60), first, first.addDays(1), kParis,
                                      british),
            QStringLiteral("Reminder 3 days before at 00:00"));
}

}  // namespace
