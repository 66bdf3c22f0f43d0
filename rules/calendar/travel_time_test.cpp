#include "rules/calendar/travel_time.h"

#include <gtest/gtest.h>

#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"

TEST(TravelTime, LineForDrivesBeforeANineOClockStart) {
  const QTimeZone paris("Europe/Paris");
  const QDateTime nine = *CalendarTime::parseIso8601(QStringLiteral("2025-06-03T09:00:00+02:00"));
  const QDateTime one = *CalendarTime::parseIso8601(QStringLiteral("2025-06-03T01:00:00+02:00"));
  const struct {
    QDateTime start;
    double seconds;
    const char* line;
  } cases[] = {
      {nine, 1380, "🚗 ~23 min · partez à 08:37"},
      {nine, 29, "🚗 ~1 min · partez à 08:59"},  // never 0 minutes
      {nine, 0, "🚗 ~1 min · partez à 09:00"},
      {nine, 89, "🚗 ~1 min · partez à 08:58"},
      {nine, 90, "🚗 ~2 min · partez à 08:58"},  // halves away from zero
      {nine, 630, "🚗 ~11 min · partez à 08:49"},  // leaves at 8:49:30
      {one, 7200, "🚗 ~120 min · partez à 23:00"},  // the day before: the hour only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TravelTime::label(c.start, c.seconds, paris), QString::fromUtf8(c.line)) << c.seconds;
  }
}

TEST(TravelTime, TheEnglishLineWritesTheClockTheEnglishWay) {
  const Loc::LanguageScope english(QStringLiteral("en"));
  const QDateTime nine = *CalendarTime::parseIso8601(QStringLiteral("2025-06-03T09:00:00+02:00"));
  EXPECT_EQ(TravelTime::label(nine, 1380, QTimeZone("Europe/Paris")),
            QStringLiteral("🚗 ~23 min · leave at 08:37"));
}

TEST(TravelTime, NoLineForAnUnusableDuration) {
  const QDateTime start = *CalendarTime::parseIso8601(QStringLiteral("2025-06-03T09:00:00Z"));
  for (double seconds : {-1.0, qQNaN(), qInf(), 1e12}) {
    EXPECT_FALSE(TravelTime::label(start, seconds, QTimeZone::utc())) << seconds;
  }
}
