/*
 * Exercises the real widget by grabbing it, which forces a painting. The source function given to
 * setDay counts its calls; since it is asked once per line drawn, the counter shows how many lines
 * were painted and whether a grab reused the kept picture.
 */
#include "kingdom/week/kingdom_month_calendar_day_cell.h"

#include <QTest>
#include <gtest/gtest.h>

#include "kingdom/week/testing/week_fixtures.h"

namespace {

TEST(KingdomMonthCalendarDayCellView, ItsHeightBudgetsTheLinesAndOneClickTapsOnce) {
  KingdomMonthCalendarDayCell::Day day;
  day.summary.id = "2025-12-03";
  day.summary.date = WeekFixtures::parisAt(2025, 12, 3);
  // Six quests, at 8:00 to 13:00, two more than a height of 90 can hold.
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
  // Resized after setDay: the budget follows the current height, not the one at the time the day
  // was given.
  cell.resize(140, 90);
  EXPECT_EQ(cell.objectName(), "month-day-2025-12-03");
  EXPECT_EQ(cell.shownLines(), 4);
  EXPECT_EQ(cell.overflowText(), "+2");
  EXPECT_EQ(cell.toolTip(), "mercredi 3 décembre 2025 · 6 quêtes");

  EXPECT_FALSE(cell.grab().isNull());
  EXPECT_EQ(sourceCalls, 4);  // only the lines shown ask for their source

  int taps = 0;
  cell.onTap = [&] { ++taps; };
  // The simulated click is a press and a release inside the stone, and must call onTap once.
  QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(70, 45));
  EXPECT_EQ(taps, 1);
}

// With a single quest a painting adds one call, so the counter equals the number of paintings.
TEST(KingdomMonthCalendarDayCellView, ItPaintsAgainWhatChangedAndKeepsWhatDidNot) {
  KingdomMonthCalendarDayCell::Day day;
  day.summary.id = "2025-12-03";
  day.summary.date = WeekFixtures::parisAt(2025, 12, 3);
  day.summary.personalQuests = {WeekFixtures::quest("p1", "Atelier", WeekFixtures::parisAt(2025, 12, 3, 9))};
  int sourceCalls = 0;
  std::optional<KingdomWeekCalendarSourceSummary> source;
  const auto sourceOf = [&](const Quest&) {
    ++sourceCalls;
    return source;
  };
  KingdomMonthCalendarDayCell cell;
  cell.resize(140, 90);
  cell.setDay(day, sourceOf, WeekFixtures::paris(), "fr_FR");
  const QImage plain = cell.grab().toImage();
  ASSERT_EQ(sourceCalls, 1);

  // A refresh that changes nothing keeps the picture.
  cell.setDay(day, sourceOf, WeekFixtures::paris(), "fr_FR");
  // The counter matters as much as the image: an identical repaint would give equal pixels but
  // raise it to 2.
  EXPECT_EQ(cell.grab().toImage(), plain);
  EXPECT_EQ(sourceCalls, 1);

  day.selected = true;
  cell.setDay(day, sourceOf, WeekFixtures::paris(), "fr_FR");
  const QImage selected = cell.grab().toImage();
  EXPECT_NE(selected, plain);

  // A new model may colour the same quest from another source.
  source = KingdomWeekCalendarSourceSummary{"c1", "Travail", ColorPair{0xFF0000, 0xFF0000}};
  // The quest and its text are unchanged, so the revision is what forces the third painting, where
  // the new colour appears.
  day.modelRevision = 1;
  cell.setDay(day, sourceOf, WeekFixtures::paris(), "fr_FR");
  EXPECT_NE(cell.grab().toImage(), selected);
  EXPECT_EQ(sourceCalls, 3);
}

}  // namespace
