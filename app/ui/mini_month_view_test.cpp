#include "app/ui/mini_month_view.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "app/ui/mini_month.h"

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

// With the keyboard the arrows report the day beside or a week away from the
// selected one, never one before the earliest; Page Up and Down turn the month.
TEST(MiniMonthView, TheArrowsReportTheDaysAroundTheSelectedOne) {
  MiniMonthView view(QDate(2025, 12, 10), fixedToday(QDate(2025, 12, 10)));
  view.setEarliest(QDate(2025, 12, 4));
  QSignalSpy picked(&view, &MiniMonthView::picked);
  const struct {
    Qt::Key key;
    std::optional<QDate> day;
  } cases[] = {{Qt::Key_Right, QDate(2025, 12, 11)},
               {Qt::Key_Left, QDate(2025, 12, 9)},
               {Qt::Key_Down, QDate(2025, 12, 17)},
               {Qt::Key_Up, std::nullopt}};
  for (const auto& c : cases) {
    picked.clear();
    QTest::keyClick(&view, c.key);
    ASSERT_EQ(picked.size(), c.day ? 1 : 0) << c.key;
    if (c.day) EXPECT_EQ(picked.at(0).at(0).toDate(), *c.day);
  }
  EXPECT_EQ(view.selected(), QDate(2025, 12, 10)) << "the owner passes the pick back";
  QTest::keyClick(&view, Qt::Key_PageDown);
  EXPECT_EQ(view.visibleMonth(), QDate(2026, 1, 1));
  QTest::keyClick(&view, Qt::Key_PageUp);
  EXPECT_EQ(view.visibleMonth(), QDate(2025, 12, 1));
}
