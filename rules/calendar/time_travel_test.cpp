#include "rules/calendar/time_travel.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

using TimeTravel::HourRange;

const QTimeZone kNewYork("America/New_York");
const QTimeZone kKolkata("Asia/Kolkata");
const QTimeZone kTokyo("Asia/Tokyo");

QDateTime parisDay(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(15, 0), kParis); }
const QDateTime kWinter = parisDay(2024, 1, 15);

TEST(TimeTravel, ClockLabelWrapsIntoOneDay) {
  const struct {
    int minutes;
    const char* label;
  } cases[] = {{0, "0:00"},    {59, "0:59"},  {545, "9:05"},  {1439, "23:59"}, {1440, "0:00"},
               {1500, "1:00"}, {-1, "23:59"}, {-30, "23:30"}, {-2880, "0:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(TimeTravel::clockLabel(c.minutes), QString::fromUtf8(c.label)) << c.minutes;
}

TEST(TimeTravel, HourLabelsFollowThePrimaryWallClock) {
  const struct {
    QDateTime day;
    int hour;
    QTimeZone secondary;
    const char* label;
  } cases[] = {
      {kWinter, 9, kParis, "9:00"},
      {kWinter, 24, kParis, "0:00"},
      {kWinter, 25, kParis, "0:00"},
      {kWinter, -3, kParis, "0:00"},
      {kWinter, 9, kKolkata, "13:30"},
      {kWinter, 9, kNewYork, "3:00"},
      // 30 March 2025: Paris skips 02:00-03:00; New York is already on summer time.
      {parisDay(2025, 3, 30), 1, kNewYork, "20:00"},
      {parisDay(2025, 3, 30), 3, kNewYork, "21:00"},
      {parisDay(2025, 3, 30), 24, kNewYork, "18:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeTravel::secondaryHourLabel(c.hour, c.day, kParis, c.secondary), QString::fromUtf8(c.label))
        << c.hour << " in " << c.secondary.id().toStdString() << " on "
        << c.day.date().toString().toStdString();
  }
}

TEST(TimeTravel, ScrubberClockCountsElapsedMinutes) {
  EXPECT_EQ(TimeTravel::secondaryClockLabel(9 * 60 + 15, kWinter, kParis, kKolkata), QStringLiteral("13:45"));
  // Three elapsed hours after midnight on the short day is 04:00 in Paris, 22:00 in New York.
  EXPECT_EQ(TimeTravel::secondaryClockLabel(180, parisDay(2025, 3, 30), kParis, kNewYork),
            QStringLiteral("22:00"));
  EXPECT_EQ(TimeTravel::secondaryHourLabel(3, parisDay(2025, 3, 30), kParis, kNewYork),
            QStringLiteral("21:00"));
}

TEST(TimeTravel, OverlapOfWorkingHours) {
  const TimeTravel::WorkHours work{9, 18};
  const struct {
    const char* name;
    QDateTime day;
    QList<QTimeZone> secondaries;
    QList<HourRange> overlap;
  } cases[] = {
      {"none", kWinter, {}, {{9, 18}}},
      {"same offset", kWinter, {QTimeZone("Europe/Berlin")}, {{9, 18}}},
      {"New York", kWinter, {kNewYork}, {{15, 18}}},
      {"Kolkata", kWinter, {kKolkata}, {{9, 13.5}}},
      {"Tokyo", kWinter, {kTokyo}, {{9, 10}}},
      {"New York and Tokyo", kWinter, {kNewYork, kTokyo}, {}},
      {"first zone empties, second cannot refill", kWinter, {QTimeZone("Pacific/Kiritimati"), kKolkata}, {}},
      // Nine hours ahead: the bands only touch 9:00.
      {"touching", QDateTime(QDate(2024, 1, 15), QTime(12, 0), QTimeZone::utc()), {kTokyo}, {}},
      // 11 March 2024: New York is on summer time, Paris not yet: five hours apart.
      {"each day its own offsets", parisDay(2024, 3, 11), {kNewYork}, {{14, 18}}},
      {"twelve hours apart", kWinter, {QTimeZone("Pacific/Auckland")}, {}},
  };
  for (const auto& c : cases) {
    const QTimeZone primary = c.day.timeZone();
    EXPECT_EQ(TimeTravel::workHoursOverlapLocalMulti(c.day, primary, c.secondaries, work), c.overlap)
        << c.name;
    if (c.secondaries.size() == 1) {
      EXPECT_EQ(TimeTravel::workHoursOverlapLocal(c.day, primary, c.secondaries.first(), work), c.overlap)
          << c.name;
    }
  }
}

TEST(TimeTravel, BackwardWorkingHoursGiveNothing) {
  for (const TimeTravel::WorkHours work : {TimeTravel::WorkHours{18, 9}, TimeTravel::WorkHours{9, 9}}) {
    EXPECT_TRUE(TimeTravel::workHoursOverlapLocalMulti(kWinter, kParis, {}, work).isEmpty());
    EXPECT_TRUE(TimeTravel::workHoursOverlapLocal(kWinter, kParis, kParis, work).isEmpty());
  }
}

TEST(TimeTravel, BandsOfTheNeighbouringDaysCountAndTouchingBandsJoin) {
  // Honolulu is 11 hours behind Paris in winter: with work from 0 to 20 its
  // previous working day covers the Paris morning, its same day the afternoon.
  const QTimeZone honolulu("Pacific/Honolulu");
  const QList<HourRange> split{{0, 7}, {11, 20}};
  EXPECT_EQ(TimeTravel::workHoursOverlapLocalMulti(kWinter, kParis, {honolulu}, {0, 20}), split);
  EXPECT_EQ(TimeTravel::workHoursOverlapLocal(kWinter, kParis, honolulu, {0, 20}), split);
  // Tokyo's two bands meet at 16:00 and come back as one range.
  const QList<HourRange> whole{{0, 24}};
  EXPECT_EQ(TimeTravel::workHoursOverlapLocalMulti(kWinter, kParis, {kTokyo}, {0, 24}), whole);
  EXPECT_EQ(TimeTravel::workHoursOverlapLocal(kWinter, kParis, kTokyo, {0, 24}), whole);
}

}  // namespace
