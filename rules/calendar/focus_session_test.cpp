/*
 * Checks that the window keeps its start and lasts the minutes asked for, with 1, 0 and -10 all
 * giving 60 seconds.
 */
#include "rules/calendar/focus_session.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

TEST(FocusSession, WindowLastsAtLeastOneMinute) {
  const QDateTime start(QDate(2024, 5, 1), QTime(9, 0), QTimeZone::utc());
  const struct {
    int minutes;
    qint64 seconds;
  } cases[] = {{25, 1500}, {1, 60}, {0, 60}, {-10, 60}};
  for (const auto& c : cases) {
    const auto [from, to] = FocusSession::focusWindow(start, c.minutes);
    EXPECT_EQ(from, start);
    EXPECT_EQ(from.secsTo(to), c.seconds) << c.minutes;
  }
}

}  // namespace
