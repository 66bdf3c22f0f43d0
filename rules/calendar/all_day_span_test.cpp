/*
 * Checks spans built from Paris midnights, then the day count and French text of spans written by
 * hand.
 */
#include "rules/calendar/all_day_span.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

// Fixed here so the expected month and day names don't depend on the machine's locale.
const QLocale kFrench(QLocale::French, QLocale::France);

TEST(AllDaySpan, TheEndIsTheDayAfterTheLast) {
  const auto at = [](int month, int day) {
    return Instant::fromDateTime(QDateTime(QDate(2025, month, day), QTime(0, 0), kParis));
  };
  const struct {
    Instant start;
    Instant end;
    AllDaySpan span;
  } cases[] = {
      {at(3, 17), at(3, 18), {QDate(2025, 3, 17), QDate(2025, 3, 17)}},
      {at(3, 17), at(3, 20), {QDate(2025, 3, 17), QDate(2025, 3, 19)}},
      // Across the spring-forward night, a day of 23 hours.
      {at(3, 30), at(3, 31), {QDate(2025, 3, 30), QDate(2025, 3, 30)}},
      // An end at or before the start still covers the first day.
      {at(3, 17), at(3, 17), {QDate(2025, 3, 17), QDate(2025, 3, 17)}},
  };
  // In the last row the end less one second is 16 March, before the first day, so the last day is
  // raised to the 17th.
  for (const auto& c : cases) EXPECT_EQ(AllDaySpan::of(c.start, c.end, kParis), c.span);

  // Both ends count: 14 to 16 March is 2 days apart, plus 1.
  const AllDaySpan three{QDate(2025, 3, 14), QDate(2025, 3, 16)};
  EXPECT_EQ(three.days(), 3);
  EXPECT_EQ(three.label(QStringLiteral("ddd d MMM yyyy"), kFrench),
            QStringLiteral("ven. 14 mars 2025 – dim. 16 mars 2025"));
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ((AllDaySpan{QDate(2025, 3, 14), QDate(2025, 3, 14)}.label(QStringLiteral("d MMM"), kFrench)),
            QStringLiteral("14 mars"));
}

}  // namespace
