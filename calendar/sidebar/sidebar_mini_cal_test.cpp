#include "calendar/sidebar/sidebar_mini_cal.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QImage>
#include <QSignalSpy>

#include "calendar/sidebar/sidebar_mini_cal_model.h"

namespace {

MiniMonthView::Today fixedToday(QDate day) {
  return [day] { return day; };
}

}  // namespace

TEST(MiniMonthView, APickIsOnlyReportedAndTheMonthFollowsTheSelectionPassedBack) {
  MiniMonthView view(QDate(2025, 12, 10), fixedToday(QDate(2025, 12, 10)));
  view.resize(276, view.sizeHint().height());
  QSignalSpy picked(&view, &MiniMonthView::picked);
  QSignalSpy months(&view, &MiniMonthView::monthChanged);

  // December 2025 begins on a Monday: cell 33 is 3 January, greyed.
  view.clickAt(view.cardOrigin() + MiniMonth::cellRect(33).center());
  ASSERT_EQ(picked.size(), 1);
  EXPECT_EQ(picked.at(0).at(0).toDate(), QDate(2026, 1, 3));
  EXPECT_EQ(view.visibleMonth(), QDate(2025, 12, 1));
  EXPECT_EQ(view.selected(), QDate(2025, 12, 10));

  view.setSelected(QDate(2026, 1, 3));
  EXPECT_EQ(view.visibleMonth(), QDate(2026, 1, 1));
  EXPECT_TRUE(months.isEmpty());

  // The arrows page and say so; the same selection passed again keeps the page.
  view.findChild<QAbstractButton*>("mini-month-previous")->click();
  view.findChild<QAbstractButton*>("mini-month-previous")->click();
  EXPECT_EQ(view.visibleMonth(), QDate(2025, 11, 1));
  ASSERT_EQ(months.size(), 2);
  EXPECT_EQ(months.at(1).at(0).toDate(), QDate(2025, 11, 1));
  view.setSelected(QDate(2026, 1, 3));
  EXPECT_EQ(view.visibleMonth(), QDate(2025, 11, 1));
  view.clickAt(view.cardOrigin() + MiniMonth::nextArrowRect().center());
  EXPECT_EQ(view.visibleMonth(), QDate(2025, 12, 1));

  QImage image(view.size(), QImage::Format_ARGB32);
  view.setBusyDays({QDate(2025, 12, 3)});
  view.render(&image);
}

TEST(SidebarMiniCal, SelectsTheAnchorOrOnTheAgendaItsFocusedDay) {
  SidebarMiniCal cal(QDate(2025, 3, 5), fixedToday(QDate(2025, 3, 5)));
  cal.setAgendaFocus(QDate(2025, 4, 20));
  EXPECT_EQ(cal.selected(), QDate(2025, 3, 5));  // not on the agenda page
  cal.setAgenda(true);
  EXPECT_EQ(cal.selected(), QDate(2025, 4, 20));
  EXPECT_EQ(cal.visibleMonth(), QDate(2025, 4, 1));
  cal.setAgendaFocus(std::nullopt);
  EXPECT_EQ(cal.selected(), QDate(2025, 3, 5));
  cal.setAgenda(false);
  cal.setAnchor(QDate(2025, 6, 1));
  EXPECT_EQ(cal.visibleMonth(), QDate(2025, 6, 1));
}
