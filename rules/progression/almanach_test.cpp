/*
 * Checks the level lookup alone, then whole grids: their window, their handling of recaps and the
 * inputs that give no cells.
 */
#include "rules/progression/almanach.h"

#include <gtest/gtest.h>

namespace {

DayRecap recap(const char* day, qint64 xp) {
  DayRecap r;
  r.dateISO = QString::fromLatin1(day);
  r.totalXp = xp;
  return r;
}

TEST(Almanach, LevelCountsTheBandsReached) {
  const QList<qint64> bands{50, 120, 250};
  const std::pair<qint64, qint64> cases[] = {{0, 0},   {49, 0},  {50, 1},  {120, 2},
                                             {249, 2}, {250, 3}, {1000, 3}};
  for (auto [xp, level] : cases) EXPECT_EQ(Almanach::level(xp, bands), level) << xp;
  // Unsorted bands are read from the left: 100 is already above 60, so the later 50 is never
  // looked at.
  EXPECT_EQ(Almanach::level(60, {100, 50}), 0);
  EXPECT_EQ(Almanach::level(1000, {}), 0);
}

TEST(Almanach, GridRunsFromTheOldestDayToToday) {
  const AlmanachConfig three{3, {50, 120, 250}};
  // The window crosses a leap day. 28 February appears twice and the later 300 XP wins with level
  // 3, while 20 February falls outside.
  const QList<AlmanachCell> cells = Almanach::grid(
      {recap("2024-02-29", 120), recap("2024-02-20", 999), recap("2024-02-28", 10), recap("2024-02-28", 300)},
      "2024-03-01", three);
  EXPECT_EQ(cells, (QList<AlmanachCell>{{"2024-02-28", 3, true, false},
                                        {"2024-02-29", 2, true, false},
                                        {"2024-03-01", 0, false, true}}));
  EXPECT_TRUE(cells.last().isPendingToday());
  EXPECT_EQ(Almanach::epicDays(cells), 2);

  const QList<AlmanachCell> year = Almanach::grid({}, "2025-01-01", {2, {}});
  EXPECT_EQ(year.first().dateISO, "2024-12-31");
}

TEST(Almanach, TodayWithAWeakRecapIsNotPendingNorEpic) {
  const QList<AlmanachCell> cells = Almanach::grid({recap("2024-03-01", 20)}, "2024-03-01", {7, {50}});
  ASSERT_EQ(cells.size(), 7);
  // A recap of 20 XP stays under the band of 50: its level equals that of a day without a recap,
  // and only hasRecap tells them apart.
  EXPECT_EQ(cells.last(), (AlmanachCell{"2024-03-01", 0, true, true}));
  EXPECT_FALSE(cells.last().isPendingToday());
  EXPECT_EQ(Almanach::epicDays(cells), 0);
}

TEST(Almanach, EmptyGrids) {
  // A day that does not exist, unpadded numbers, an empty text and a trailing time are each
  // refused.
  for (const char* today : {"2024-02-30", "2024-3-1", "", "2024-03-01T00:00"})
    EXPECT_TRUE(Almanach::grid({}, today, {7, {50}}).isEmpty()) << today;
  EXPECT_TRUE(Almanach::grid({}, "2024-03-01", {0, {50}}).isEmpty());
  EXPECT_TRUE(Almanach::grid({}, "2024-03-01", {-4, {50}}).isEmpty());
}

}  // namespace
