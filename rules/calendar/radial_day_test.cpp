/*
 * Checks fraction and arcs against values worked out by hand in the kParis zone. Most cases use a
 * dial from 8 to 20 in May 2024, where one hour is 1/12 of the way round; the others cover a full
 * day, a backward dial and a day shortened by the clock change.
 */
#include "rules/calendar/radial_day.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2024, 5, day), QTime(hour, minute), kParis);
}

TEST(RadialDay, FractionOfAnInstantInsideTheDialOnly) {
  const RadialConfig dial{8, 20};
  // The day is passed as 23:00, itself outside the dial, to show that only its date counts. 14:00
  // gives (14 - 8) / 12 = 0.5.
  const struct {
    QDateTime instant;
    std::optional<double> fraction;
  } cases[] = {
      {at(10, 14), 0.5},
      {at(10, 8), 0.0},
      {at(10, 20), 1.0},
      {at(10, 7, 59), std::nullopt},
      {at(10, 20, 1), std::nullopt},
      {at(11, 14), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RadialDay::fraction(c.instant, at(10, 23), dial, kParis), c.fraction)
        << c.instant.toString().toStdString();
  }
}

TEST(RadialDay, HourTwentyFourEndsTheDayAndABackwardDialIsNone) {
  EXPECT_EQ(RadialDay::fraction(at(11, 0), at(10, 5), {0, 24}, kParis), 1.0);
  EXPECT_EQ(RadialDay::fraction(at(10, 12), at(10, 5), {0, 24}, kParis), 0.5);
  // A dial from 20 to 8 does not run overnight: both hours are taken on the same date, so the end
  // precedes the start.
  EXPECT_EQ(RadialDay::fraction(at(10, 22), at(10, 5), {20, 8}, kParis), std::nullopt);
  EXPECT_TRUE(RadialDay::arcs({{at(10, 0), at(11, 0)}}, at(10, 5), {20, 8}, kParis).isEmpty());
}

TEST(RadialDay, DialFollowsWallHoursOnAShortDay) {
  // 30 March 2025 lasts 23 hours in Paris: noon is 11/23 of the way from midnight.
  const QDateTime noon(QDate(2025, 3, 30), QTime(12, 0), kParis);
  EXPECT_DOUBLE_EQ(*RadialDay::fraction(noon, noon, {0, 24}, kParis), 11.0 / 23.0);
}

TEST(RadialDay, ArcsAreClippedDroppedAndSortedButNotMerged) {
  const auto arcs = RadialDay::arcs({{at(10, 15), at(10, 16)},
                                     {at(10, 21), at(10, 22)},
                                     {at(10, 10), at(10, 10)},
                                     {at(10, 6), at(10, 10)},
                                     {at(10, 9), at(10, 11)}},
                                    at(10, 12), {8, 20}, kParis);
  // The 6:00 start is clipped to 8:00, giving 0 to 2/12; the segment after 20:00 and the empty one
  // are gone. Exact comparison of doubles works here because 7200 / 43200 and 2 / 12 are the same
  // quotient, rounded once.
  const QList<RadialArc> expected{{0, 2.0 / 12}, {1.0 / 12, 3.0 / 12}, {7.0 / 12, 8.0 / 12}};
  EXPECT_EQ(arcs, expected);
}

}  // namespace
