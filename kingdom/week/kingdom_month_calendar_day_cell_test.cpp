#include "kingdom/week/kingdom_month_calendar_day_cell.h"

#include <QTest>
#include <gtest/gtest.h>

#include "kingdom/week/testing/week_fixtures.h"

namespace {

TEST(KingdomMonthCalendarDayCellView, ItsHeightBudgetsTheLinesAndOneClickTapsOnce) {
  KingdomMonthCalendarDayCell::Day day;
  day.summary.id = "2025-12-03";
  day.summary.date = WeekFixtures::parisAt(2025, 12, 3);
  for (int h = 8; h < 14; ++h) {
    day.summary.personalQuests.append(
        WeekFixtures::quest(QString("p%1").arg(h), "Quête", WeekFixtures::parisAt(2025, 12, 3, h)));
  }
  day.isSealed = true;
  day.selected = true;
  int sourceCalls = 0;
  KingdomMonthCalendarDayCell cell;
  cell.setDay(day, [&](const Quest&) { ++sourceCalls; return std::optional<KingdomWeekCalendarSourceSummary>(); },
              WeekFixtures::paris(), "fr_FR");
  cell.resize(140, 90);
  EXPECT_EQ(cell.objectName(), "month-day-2025-12-03");
  EXPECT_EQ(cell.shownLines(), 4);
  EXPECT_EQ(cell.overflowText(), "+2");
  EXPECT_EQ(cell.toolTip(), "mercredi 3 décembre 2025 · 6 quêtes");

  EXPECT_FALSE(cell.grab().isNull());
  EXPECT_EQ(sourceCalls, 4);  // only the lines shown ask for their source

  int taps = 0;
  cell.onTap = [&] { ++taps; };
  QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(70, 45));
  EXPECT_EQ(taps, 1);
}

}  // namespace
