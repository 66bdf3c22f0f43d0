/*
 * Checks what parse accepts and refuses, with Paris as the zone for bare days, and the single form
 * that string writes.
 */
#include "rules/calendar/google_date_format.h"

#include <gtest/gtest.h>

namespace {

QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

TEST(GoogleDateFormat, ReadsTheThreeFormsAndNothingElse) {
  const QTimeZone paris("Europe/Paris");
  // Paris is one hour ahead of UTC in early March, so the bare day begins at 23:00 on the 3rd. A
  // date-time without an offset is refused rather than read in the zone.
  const struct {
    const char* text;
    const char* expected;  // nullptr: absent
  } cases[] = {
      {"2025-03-04T07:30:00.250Z", "2025-03-04T07:30:00.250Z"},
      {"2025-03-04T08:30:00+01:00", "2025-03-04T07:30:00.000Z"},
      {"2025-03-04", "2025-03-03T23:00:00.000Z"},
      {"04/03/2025", nullptr},
      {"2025-03-04T08:30:00", nullptr},
  };
  for (const auto& c : cases) {
    const auto parsed = GoogleDateFormat::parse(QString::fromLatin1(c.text), paris);
    if (c.expected) {
      // ASSERT leaves the test here, before an absent value is dereferenced.
      ASSERT_TRUE(parsed) << c.text;
      EXPECT_EQ(*parsed, utc(c.expected)) << c.text;
    } else {
      EXPECT_FALSE(parsed) << c.text;
    }
  }
  EXPECT_FALSE(GoogleDateFormat::parseDateTime(QStringLiteral("2025-03-04")));
}

TEST(GoogleDateFormat, WritesUtcWithMilliseconds) {
  const QTimeZone paris("Europe/Paris");
  EXPECT_EQ(GoogleDateFormat::string(QDateTime(QDate(2025, 3, 4), QTime(8, 30, 0, 250), paris)),
            QStringLiteral("2025-03-04T07:30:00.250Z"));
  // A whole second still gets its three zeros.
  EXPECT_EQ(GoogleDateFormat::string(utc("2025-03-04T07:30:00Z")),
            QStringLiteral("2025-03-04T07:30:00.000Z"));
}

}  // namespace
