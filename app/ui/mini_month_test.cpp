#include "app/ui/mini_month.h"

#include <gtest/gtest.h>

using namespace MiniMonth;

TEST(MiniMonth, TheGridIsSixMondayWeeksStartingBeforeDayOne) {
  struct Case {
    QDate anyDay;
    QDate firstCell;
    int dayOneIndex;
    int inMonth;
  };
  const Case cases[] = {
      {QDate(2025, 9, 17), QDate(2025, 9, 1), 0, 30},   // begins on a Monday
      {QDate(2025, 6, 30), QDate(2025, 5, 26), 6, 30},  // begins on a Sunday
      {QDate(2021, 2, 1), QDate(2021, 2, 1), 0, 28},    // a 28-day February from Monday: 14 of March follow
      {QDate(2024, 2, 29), QDate(2024, 1, 29), 3, 29},  // leap February from Thursday
      {QDate(2025, 12, 31), QDate(2025, 12, 1), 0, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anyDay.toString(Qt::ISODate).toStdString());
    const QList<DayCell> grid = cells(c.anyDay, QDate(), QDate(), {});
    ASSERT_EQ(grid.size(), 42);
    EXPECT_EQ(grid.first().date, c.firstCell);
    EXPECT_EQ(grid[c.dayOneIndex].date, startOfMonth(c.anyDay));
    for (int row = 0; row < 6; ++row) EXPECT_EQ(grid[row * 7].date.dayOfWeek(), Qt::Monday);
    for (int i = 1; i < 42; ++i) EXPECT_EQ(grid[i - 1].date.addDays(1), grid[i].date);
    EXPECT_EQ(std::count_if(grid.cbegin(), grid.cend(), [](const DayCell& d) { return d.inMonth; }),
              c.inMonth);
  }
}

TEST(MiniMonth, ArrowsMoveWholeMonthsToTheirFirstDay) {
  struct Case {
    QDate from;
    int step;
    QDate to;
  };
  const Case cases[] = {
      {QDate(2024, 12, 1), 1, QDate(2025, 1, 1)},   // December to January of the next year
      {QDate(2025, 1, 31), 1, QDate(2025, 2, 1)},   // never the end of a short month
      {QDate(2025, 3, 10), -1, QDate(2025, 2, 1)},  // a day inside the month counts as its month
      {QDate(2025, 1, 1), -1, QDate(2024, 12, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(shiftMonth(c.from, c.step), c.to) << c.from.toString().toStdString();
  EXPECT_EQ(shiftMonth(QDate(), 1), std::nullopt);
}

TEST(MiniMonth, ACellLooksSelectedBeforeTodayAndTodayBeforeTheMonth) {
  struct Case {
    bool selected, today, inMonth;
    NumberTone tone;
    CellFill fill;
    bool ring;
    double opacity;
  };
  const Case cases[] = {
      {true, true, true, NumberTone::onAccent, CellFill::accent, false, 1.0},  // today selected: no ring
      {true, false, false, NumberTone::onAccent, CellFill::accent, false, 0.4},
      {false, true, true, NumberTone::primary, CellFill::cardElevated, true, 1.0},
      {false, true, false, NumberTone::primary, CellFill::cardElevated, true, 0.4},
      {false, false, true, NumberTone::text, CellFill::none, false, 1.0},
      {false, false, false, NumberTone::faint, CellFill::none, false, 0.4},
  };
  for (const Case& c : cases) {
    DayCell cell;
    cell.selected = c.selected;
    cell.today = c.today;
    cell.inMonth = c.inMonth;
    SCOPED_TRACE(testing::Message() << c.selected << c.today << c.inMonth);
    EXPECT_EQ(cell.tone(), c.tone);
    EXPECT_EQ(cell.fill(), c.fill);
    EXPECT_EQ(cell.ring(), c.ring);
    EXPECT_EQ(cell.opacity(), c.opacity);
  }
}

TEST(MiniMonth, CellsMarkTodayTheSelectedDayAndBusyDaysOnlyWhereTheyFall) {
  const QList<DayCell> grid = cells(QDate(2025, 3, 1), QDate(2025, 3, 12), QDate(2025, 4, 2),
                                    {QDate(2025, 3, 12), QDate(2025, 2, 24)});
  // March 2025 begins on a Saturday: the grid starts on 24 February.
  ASSERT_EQ(grid.first().date, QDate(2025, 2, 24));
  for (const DayCell& d : grid) {
    SCOPED_TRACE(d.date.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(d.selected, d.date == QDate(2025, 3, 12));
    EXPECT_EQ(d.today, d.date == QDate(2025, 4, 2));  // a trailing day of April
    EXPECT_EQ(d.busy, d.date == QDate(2025, 3, 12) || d.date == QDate(2025, 2, 24));
    EXPECT_EQ(d.inMonth, d.date.month() == 3);
  }
}

TEST(MiniMonth, TitleIsTheStandAloneMonthInTheLocaleCapitalised) {
  EXPECT_EQ(monthTitle(QDate(2025, 3, 1), QLocale(QLocale::French, QLocale::France)), "Mars 2025");
  // A Sunday-first locale changes the language of the title, never the grid.
  EXPECT_EQ(monthTitle(QDate(2025, 3, 1), QLocale(QLocale::English, QLocale::UnitedStates)), "March 2025");
  EXPECT_EQ(monthTitle(QDate(2025, 8, 1), QLocale(QLocale::French, QLocale::France)), "Août 2025");
}

TEST(MiniMonth, ClicksHitTheArrowsAndTheCellsButNotTheGaps) {
  const QRectF first = cellRect(0), last = cellRect(41), second = cellRect(1), below = cellRect(7);
  struct Case {
    QPointF point;
    Hit hit;
  };
  const Case cases[] = {
      {previousArrowRect().center(), {Hit::Kind::previous, -1}},
      {nextArrowRect().center(), {Hit::Kind::next, -1}},
      {titleRect().center(), {}},
      {weekdayRect(3).center(), {}},
      {first.center(), {Hit::Kind::day, 0}},
      {first.topLeft(), {Hit::Kind::day, 0}},  // the whole cell, not only its number
      {last.center(), {Hit::Kind::day, 41}},
      {QPointF((first.right() + second.left()) / 2, first.center().y()), {}},
      {QPointF(first.center().x(), (first.bottom() + below.top()) / 2), {}},
      {QPointF(cardWidth / 2, cardHeight() + 5), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
    EXPECT_EQ(hitTest(c.point), c.hit);
  }
  // Six rows of seven inside the card, the last row above the bottom padding.
  EXPECT_DOUBLE_EQ(last.bottom(), cardHeight() - padding);
  EXPECT_DOUBLE_EQ(last.right(), cardWidth - padding);
}
