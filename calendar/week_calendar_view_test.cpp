#include "calendar/week_calendar_view.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QScrollArea>
#include <QSignalSpy>

namespace {

const QTimeZone paris("Europe/Paris");
const QDateTime now(QDate(2025, 3, 5), QTime(10, 15), paris);

Quest quest(const QString& id, const QDateTime& start, qint64 minutes) {
  Quest q;
  q.id = id;
  q.name = id;
  q.emoji = "⚔️";
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  return q;
}

}  // namespace

TEST(WeekCalendarView, ClicksSelectBlocksTapSlotsAndExpandTheBanner) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  view.setContent({quest("quest_a", QDateTime(QDate(2025, 3, 4), QTime(9, 0), paris), 60)},
                  {quest("quest_b", QDateTime(QDate(2025, 3, 6), QTime(0, 0), paris), 0)}, {});
  QImage image(view.size(), QImage::Format_ARGB32);
  view.render(&image);  // paints every layer without a fault

  const double colW = view.columnWidth();
  // Tuesday's block at 09:00.
  view.clickGrid({WeekGrid::gutter + colW * 1.5, 9 * 56 + 20});
  EXPECT_EQ(view.selectedID(), QString("quest_a"));
  QSignalSpy tapped(&view, &WeekCalendarView::slotTapped);
  view.clickGrid({WeekGrid::gutter + colW * 4.5, 14 * 56 + 40});
  ASSERT_EQ(tapped.size(), 1);
  EXPECT_EQ(tapped.at(0).at(0).toDateTime(), QDateTime(QDate(2025, 3, 7), QTime(14, 30), paris));

  // Monday has no all-day quest: its count does nothing; Thursday's expands all days.
  view.clickHeader({WeekGrid::allDayGutter + colW * 0.5, WeekGrid::headerHeight + 10});
  EXPECT_FALSE(view.allDayExpanded());
  view.clickHeader({WeekGrid::allDayGutter + colW * 3.5, WeekGrid::headerHeight + 10});
  EXPECT_TRUE(view.allDayExpanded());
  view.render(&image);
}

TEST(WeekCalendarView, PagingKeepsMondayWeeksAndReopensAtTheFirstHour) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  view.show();
  view.setContent({quest("quest_a", QDateTime(QDate(2025, 3, 11), QTime(10, 0), paris), 60)}, {}, {});
  QCoreApplication::processEvents();
  EXPECT_EQ(view.scrolledHour(), 7);
  view.navShift(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.page().weekStart, QDate(2025, 3, 10));
  EXPECT_EQ(view.scrolledHour(), 9);
  view.setMode(CalViewMode::day);
  EXPECT_EQ(view.page().days, QList<QDate>{QDate(2025, 3, 12)});
}
