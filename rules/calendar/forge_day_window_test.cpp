/*
 * Checks the hours of the window, the choice of events and the bounds on a day when the clocks
 * change. The first test calls window alone; the other two hand its hours to visibleEvents or
 * bounds along with the same ghost and zone.
 */
#include "rules/calendar/forge_day_window.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QDateTime paris(int day, int hour, int minute) {
  return QDateTime(QDate(2025, 5, day), QTime(hour, minute), kParis);
}

TEST(ForgeDayWindow, HoursFollowTheGhostAloneWithinTheDay) {
  struct Case {
    int hour, minute;
    qint64 minutes;
    int startHour, endHour;
  };
  // 09:00 for 195 minutes ends at 12:15, so the last hour is 12 + 1 + 1 = 14. 00:10 would begin at
  // -1 and is held at 0. 23:00 for 60 minutes is cut at 24, so its start moves from 22 back to 20.
  const Case cases[] = {
      {14, 0, 60, 13, 17},
      {14, 30, 90, 13, 17},
      {14, 30, 100, 13, 18},
      {9, 0, 195, 8, 14},
      {0, 10, 15, 0, 4},
      {23, 0, 60, 20, 24},
      {8, 0, 600, 7, 19},
      // Under 15 minutes counts as 15; past midnight keeps four hours.
      {14, 50, 0, 13, 17},
      {14, 50, 10, 13, 17},
      {22, 30, 120, 20, 24},
  };
  for (const Case& c : cases) {
    const auto hours = ForgeDayWindow::window(paris(21, c.hour, c.minute), c.minutes, kParis);
    // The outer parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(hours, (ForgeDayWindow::Hours{c.startHour, c.endHour}))
        << c.hour << ":" << c.minute << " for " << c.minutes << " → " << hours.startHour << "…"
        << hours.endHour;
  }
}

DayEvent event(const char* id, const QDateTime& from, const QDateTime& to) {
  DayEvent e;
  e.id = QString::fromLatin1(id);
  e.startDate = Instant::fromDateTime(from);
  e.endDate = Instant::fromDateTime(to);
  return e;
}

TEST(ForgeDayWindow, OnlyEventsOverlappingTheWindowStrictlyAreShownInTheirOrder) {
  const QDateTime ghost = paris(21, 14, 0);
  const auto hours = ForgeDayWindow::window(ghost, 60, kParis);  // 13…17
  // The window runs from 13:00 to 17:00. The events that only touch 13:00 or 17:00 are left out,
  // while the one begun the day before is kept because it lasts until 13:30. The list is not in
  // time order, so a result sorted by time would fail.
  const QList<DayEvent> events{
      event("late", paris(21, 16, 30), paris(21, 18, 0)),
      event("endsAtFirstHour", paris(21, 12, 0), paris(21, 13, 0)),
      event("startsAtLastHour", paris(21, 17, 0), paris(21, 18, 0)),
      event("morning", paris(21, 8, 0), paris(21, 9, 0)),
      event("fromYesterday", paris(20, 22, 0), paris(21, 13, 30)),
      event("lunch", paris(21, 12, 30), paris(21, 13, 15)),
      event("otherDay", paris(22, 14, 0), paris(22, 15, 0)),
  };
  QStringList ids;
  for (const DayEvent& e : ForgeDayWindow::visibleEvents(events, ghost, hours, kParis)) ids << e.id;
  EXPECT_EQ(ids, (QStringList{"late", "fromYesterday", "lunch"}));
}

TEST(ForgeDayWindow, TheBoundsAreWallClockHoursEvenWhenTheClocksChange) {
  // 30 March 2025 in Paris: 02:00 does not exist, the clocks jump to 03:00.
  // The rows read 2h to 6h; the bounds are those clock times, not six hours
  // elapsed since midnight.
  const QDateTime ghost(QDate(2025, 3, 30), QTime(3, 0), kParis);
  const auto hours = ForgeDayWindow::window(ghost, 60, kParis);
  EXPECT_EQ(hours, (ForgeDayWindow::Hours{2, 6}));
  const auto bounds = ForgeDayWindow::bounds(ghost, hours, kParis);
  ASSERT_TRUE(bounds);
  // Hour 2 falls in the gap, so the first bound moves to 03:00, the ghost's own start.
  EXPECT_EQ(bounds->first, QDateTime(QDate(2025, 3, 30), QTime(3, 0), kParis));
  EXPECT_EQ(bounds->second, QDateTime(QDate(2025, 3, 30), QTime(6, 0), kParis));
}

}  // namespace
