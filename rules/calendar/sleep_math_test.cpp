#include "rules/calendar/sleep_math.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

QDateTime at(int day, int hour) {
  return QDateTime(QDate(2024, 5, day), QTime(0, 0), QTimeZone::utc()).addSecs(hour * 3600);
}

TEST(SleepMath, UnionOfIntervalsInHours) {
  const struct {
    const char* name;
    QList<std::pair<QDateTime, QDateTime>> intervals;
    double hours;
  } cases[] = {
      {"overlap across midnight", {{at(1, 22), at(2, 6)}, {at(2, 5), at(2, 7)}}, 9},
      {"touching join", {{at(1, 22), at(1, 23)}, {at(1, 23), at(1, 24)}}, 2},
      {"unsorted and apart", {{at(2, 13), at(2, 14)}, {at(1, 22), at(2, 6)}}, 9},
      {"contained", {{at(1, 22), at(2, 6)}, {at(2, 1), at(2, 2)}}, 8},
      {"empty and backward count nothing", {{at(1, 22), at(1, 22)}, {at(1, 23), at(1, 21)}}, 0},
      {"no interval", {}, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SleepMath::unionHours(c.intervals), c.hours) << c.name;
}

}  // namespace
