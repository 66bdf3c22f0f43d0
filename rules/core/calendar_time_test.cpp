/*
 * Checks the calendar functions against fixed instants, with daylight-saving changes, year ends
 * and out-of-range input as the hard cases. Many inputs are ISO text that at() turns into a
 * QDateTime, so those tests also depend on parseIso8601. Time results are often compared as
 * formatIso8601 text, which pins the local time and the offset together.
 */
#include "rules/core/calendar_time.h"

#include <gtest/gtest.h>

namespace {

using namespace CalendarTime;

// The static is built on the first call and shared by the later ones, so the tests hold a
// reference and never a copy.
const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used in a
// function with a result. After a failed parse the test goes on with an invalid QDateTime.
QDateTime at(const char* iso) {
  const auto parsed = parseIso8601(QString::fromLatin1(iso));
  EXPECT_TRUE(parsed.has_value()) << iso;
  return parsed.value_or(QDateTime());
}

// The rows stand on both sides of each change: 01:59 is the last minute before the gap, 02:00 is
// already inside it and 03:00 is the first minute after. In October 03:00 lies past the repeated
// hour, hence +01:00.
TEST(CalendarTime, WallClockResolverAcrossDaylightSaving) {
  const struct {
    QDate date;
    QTime time;
    const char* expected;
  } cases[] = {
      {QDate(2025, 3, 30), QTime(2, 30), "2025-03-30T03:00:00+02:00"},  // gap: next existing time
      {QDate(2025, 3, 30), QTime(2, 0), "2025-03-30T03:00:00+02:00"},
      {QDate(2025, 3, 30), QTime(1, 59), "2025-03-30T01:59:00+01:00"},
      {QDate(2025, 3, 30), QTime(3, 0), "2025-03-30T03:00:00+02:00"},
      {QDate(2025, 10, 26), QTime(2, 30), "2025-10-26T02:30:00+02:00"},  // repeated: first occurrence
      {QDate(2025, 10, 26), QTime(3, 0), "2025-10-26T03:00:00+01:00"},
      {QDate(2025, 6, 1), QTime(12, 0), "2025-06-01T12:00:00+02:00"},
  };
  for (const auto& c : cases) {
    const QDateTime resolved = resolveWallClock(c.date, c.time, paris());
    EXPECT_EQ(formatIso8601(resolved, paris()), QString::fromLatin1(c.expected)) << c.expected;
  }
  // A zone whose gap is not one hour: Lord Howe moves by 30 minutes.
  const QTimeZone lordHowe("Australia/Lord_Howe");
  // The clock jumps from 02:00 to 02:30 here, so 02:15 must become 02:30; a resolver that assumed
  // a gap of one hour would miss it.
  EXPECT_EQ(formatIso8601(resolveWallClock(QDate(2025, 10, 5), QTime(2, 15), lordHowe), lordHowe),
            QStringLiteral("2025-10-05T02:30:00+11:00"));
}

// 23:30Z is 00:30 the next day in Paris, so one instant has two day keys. The week's year can
// differ from the day's: Monday 2025-12-29 opens 2026-W01, while Friday 2027-01-01 still belongs
// to 2026-W53.
TEST(CalendarTime, DayAndWeekKeysInTheGivenZone) {
  const struct {
    const char* instant;
    const char* zone;
    const char* day;
    const char* week;
  } cases[] = {
      {"2025-03-29T23:30:00Z", "Europe/Paris", "2025-03-30", "2025-W13"},
      {"2025-03-29T23:30:00Z", "UTC", "2025-03-29", "2025-W13"},
      {"2026-12-31T12:00:00Z", "Europe/Paris", "2026-12-31", "2026-W53"},
      {"2025-12-29T08:00:00Z", "Europe/Paris", "2025-12-29", "2026-W01"},
      {"2027-01-01T00:30:00+01:00", "Europe/Paris", "2027-01-01", "2026-W53"},
      {"2025-01-01T03:00:00Z", "America/Los_Angeles", "2024-12-31", "2025-W01"},
  };
  for (const auto& c : cases) {
    const auto zone = zoneFromId(QString::fromLatin1(c.zone));
    // ASSERT leaves the test here, since the lines below dereference the optional.
    ASSERT_TRUE(zone.has_value()) << c.zone;
    EXPECT_EQ(dayKey(at(c.instant), *zone), QString::fromLatin1(c.day)) << c.instant << " " << c.zone;
    EXPECT_EQ(isoWeekKey(at(c.instant), *zone), QString::fromLatin1(c.week)) << c.instant << " " << c.zone;
  }
  EXPECT_EQ(dateFromDayKey(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
  // Near misses: a day that does not exist, a missing zero, a trailing time, full-width digits,
  // nothing at all and a final line feed.
  for (const char* bad :
       {"2025-02-29", "2025-2-01", "2025-02-01T00:00", "２０２５-01-01", "", "2025-02-01\n"}) {
    EXPECT_FALSE(dateFromDayKey(QString::fromUtf8(bad)).has_value()) << bad;
  }
}

TEST(CalendarTime, WeekdaysStartOnSunday) {
  EXPECT_EQ(weekday(QDate(2025, 3, 30)), 1);  // a Sunday
  EXPECT_EQ(weekday(QDate(2025, 3, 31)), 2);
  EXPECT_EQ(weekday(QDate(2025, 3, 29)), 7);
  // Saturday evening in UTC, but already Sunday 00:30 in Paris.
  EXPECT_EQ(weekday(at("2025-03-29T23:30:00Z"), paris()), 1);
  // Walks one week from a known Sunday and checks both numberings against Qt's own dayOfWeek: rule
  // 1 must give Qt's 7, rule 2 its 1.
  for (int rule = 1; rule <= 7; ++rule) {
    const QDate sunday(2025, 3, 30);
    EXPECT_EQ(weekday(sunday.addDays(rule - 1)), rule);
    EXPECT_EQ(qtDayOfWeek(rule), sunday.addDays(rule - 1).dayOfWeek());
  }
}

// Overflow carries in both directions and in both fields at once: month 25 of 2025 is January
// 2027, whose day 0 is 31 December 2026 and whose day -1 is 30 December. Day 366 of January 2025
// is 365 days after the first, so 1 January 2026.
TEST(CalendarTime, DateRollover) {
  const struct {
    qint64 year, month, day;
    QDate expected;
  } cases[] = {
      {2025, 2, 30, QDate(2025, 3, 2)},  {2024, 2, 30, QDate(2024, 3, 1)},
      {2025, 13, 1, QDate(2026, 1, 1)},  {2025, 0, 1, QDate(2024, 12, 1)},
      {2025, 3, 0, QDate(2025, 2, 28)},  {2025, 1, 366, QDate(2026, 1, 1)},
      {2025, -11, 1, QDate(2024, 1, 1)}, {2025, 25, -1, QDate(2026, 12, 30)},
  };
  for (const auto& c : cases) {
    // An empty optional never equals a date, so a nullopt fails here without a separate check.
    EXPECT_EQ(dateByRollover(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
  }
  // One extreme value in each argument in turn: the answer must be nullopt, not a wrapped date.
  EXPECT_FALSE(dateByRollover(std::numeric_limits<qint64>::max(), 1, 1).has_value());
  EXPECT_FALSE(dateByRollover(2025, std::numeric_limits<qint64>::min(), 1).has_value());
  EXPECT_FALSE(dateByRollover(2025, 1, std::numeric_limits<qint64>::max()).has_value());
}

// Adding one day lands in the gap and gives 03:00, but adding two gives 02:30 again: the wall time
// comes from the original instant, not from a resolved day in between.
TEST(CalendarTime, DayArithmeticKeepsTheWallClock) {
  const QDateTime saturday = at("2025-03-29T02:30:00+01:00");
  EXPECT_EQ(formatIso8601(addingDays(saturday, 1, paris()), paris()),
            QStringLiteral("2025-03-30T03:00:00+02:00"));
  EXPECT_EQ(formatIso8601(addingDays(saturday, 2, paris()), paris()),
            QStringLiteral("2025-03-31T02:30:00+02:00"));
  EXPECT_EQ(formatIso8601(addingDays(saturday, -29, paris()), paris()),
            QStringLiteral("2025-02-28T02:30:00+01:00"));
  // The offset is +01:00 although the input has +02:00, because midnight comes before that day's
  // change.
  EXPECT_EQ(formatIso8601(startOfDay(at("2025-03-30T20:00:00+02:00"), paris()), paris()),
            QStringLiteral("2025-03-30T00:00:00+01:00"));
  EXPECT_EQ(formatIso8601(settingTime(saturday, 18, 5, paris()), paris()),
            QStringLiteral("2025-03-29T18:05:00+01:00"));
  // Hour 24 is refused, not carried to the next midnight.
  EXPECT_FALSE(settingTime(saturday, 24, 0, paris()).isValid());
  EXPECT_EQ(hour(saturday, paris()), 2);
  EXPECT_EQ(minute(saturday, paris()), 30);
  // The instants are one hour apart, but in Paris they read 00:30 on the 30th and 23:30 on the
  // 29th, so the count is -1: dates are subtracted, not durations.
  EXPECT_EQ(daysBetween(at("2025-03-29T23:30:00Z"), at("2025-03-29T22:30:00Z"), paris()), -1);
  EXPECT_EQ(daysBetween(QDate(2025, 3, 1), QDate(2025, 4, 1)), 31);
}

TEST(CalendarTime, StrictIso8601) {
  EXPECT_EQ(at("2025-03-30T03:00:00+02:00"), QDateTime(QDate(2025, 3, 30), QTime(1, 0), Qt::UTC));
  // The fourth decimal is dropped, not rounded: .1239 gives 123 ms, not 124.
  EXPECT_EQ(at("2025-03-30T01:00:00.1239Z"), QDateTime(QDate(2025, 3, 30), QTime(1, 0, 0, 123), Qt::UTC));
  // A negative offset is added to reach UTC: 20:30 + 5:30 is 02:00 on the next day.
  EXPECT_EQ(at("2025-03-29T20:30:00-05:30"), QDateTime(QDate(2025, 3, 30), QTime(2, 0), Qt::UTC));
  EXPECT_EQ(at("2025-03-30T02:00:00.5+01:00"), QDateTime(QDate(2025, 3, 30), QTime(1, 0, 0, 500), Qt::UTC));
  for (const char* bad :
       {"2025-03-30", "2025-03-30T03:00:00", "2025-03-30T03:00Z", "2025-03-30 03:00:00Z",
        "2025-03-30T03:00:00+0200", "2025-03-30t03:00:00z", "2025-02-30T03:00:00Z", "2025-03-30T24:00:00Z",
        "2025-03-30T23:59:60Z", "2025-03-30T03:00:00+02:00 ", "", "2025-03-30T03:00:00Z\n",
        "2025-03-30T03:00:00.Z", "2025-03-30T03:00:00+02:60", "٢٠٢٥-03-30T03:00:00Z",
        "2025-03-30T03:00:00+24:00", "0000-01-01T00:00:00Z", "2025-03-30T03:00:00+02:0"}) {
    EXPECT_FALSE(parseIso8601(QString::fromUtf8(bad)).has_value()) << bad;
  }
  EXPECT_EQ(formatIso8601(at("2025-01-15T12:00:00Z"), QTimeZone("Europe/London")),
            QStringLiteral("2025-01-15T12:00:00Z"));
}

// Whole seconds cut toward the past (also before 1970), offsets of either
// sign and of half hours, and years of more than four digits.
TEST(CalendarTime, Iso8601AtAnOffset) {
  const struct {
    QDateTime instant;
    int offset;
    const char* expected;
  } cases[] = {
      {QDateTime(QDate(2025, 3, 30), QTime(0, 59, 59, 999), Qt::UTC), 3600, "2025-03-30T01:59:59+01:00"},
      {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 500), Qt::UTC), 0, "1969-12-31T23:59:59Z"},
      {QDateTime(QDate(1900, 1, 1), QTime(2, 0), Qt::UTC), -(9 * 3600 + 30 * 60),
       "1899-12-31T16:30:00-09:30"},
      {QDateTime(QDate(2025, 12, 31), QTime(23, 0), Qt::UTC), 14 * 3600, "2026-01-01T13:00:00+14:00"},
      {QDateTime(QDate(9999, 12, 31), QTime(23, 0), Qt::UTC), 3600, "10000-01-01T00:00:00+01:00"},
      {QDateTime(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC), 100 * 3600 + 60, "2025-06-05T16:01:00+100:01"},
      {QDateTime(), 3600, ""},
  };
  // In the 1969 row the instant is -500 ms from the epoch; division toward zero would print
  // 1970-01-01T00:00:00Z. The 100:01 offset moves the date by four days, four hours and one
  // minute, and the invalid instant gives empty text.
  for (const auto& c : cases) {
    EXPECT_EQ(formatIso8601(c.instant, c.offset), QString::fromLatin1(c.expected)) << c.expected;
  }
}

// Ids match whole and with their case, so a lower-case id or a trailing slash is refused.
TEST(CalendarTime, ZonesOnlyFromListedIds) {
  EXPECT_TRUE(zoneFromId(QStringLiteral("Europe/Paris")).has_value());
  EXPECT_TRUE(zoneFromId(QStringLiteral("UTC")).has_value());
  for (const char* bad : {"Mars/Olympus", "", "../../etc/passwd", "europe/paris", "Europe/Paris/"}) {
    EXPECT_FALSE(zoneFromId(QString::fromLatin1(bad)).has_value()) << bad;
  }
}

}  // namespace
