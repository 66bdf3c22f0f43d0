/*
 * Checks which day is selected as the anchor, the page and the agenda's focus change, first
 * through a live widget and then through the static function alone.
 */
#include "calendar/sidebar/sidebar_mini_cal.h"

#include <gtest/gtest.h>

TEST(SidebarMiniCal, SelectsTheAnchorOrOnTheAgendaItsFocusedDay) {
  SidebarMiniCal cal(QDate(2025, 3, 5), [] { return QDate(2025, 3, 5); });
  cal.setAgendaFocus(QDate(2025, 4, 20));
  EXPECT_EQ(cal.selected(), QDate(2025, 3, 5));  // not on the agenda page
  cal.setAgenda(true);
  EXPECT_EQ(cal.selected(), QDate(2025, 4, 20));
  // The visible month follows the selection and is given as its first day: selecting April 20
  // reports April 1.
  EXPECT_EQ(cal.visibleMonth(), QDate(2025, 4, 1));
  cal.setAgendaFocus(std::nullopt);
  EXPECT_EQ(cal.selected(), QDate(2025, 3, 5));
  cal.setAgenda(false);
  cal.setAnchor(QDate(2025, 6, 1));
  EXPECT_EQ(cal.visibleMonth(), QDate(2025, 6, 1));
}

TEST(SidebarMiniCal, MarksTheAgendaFocusOnlyOnTheAgendaPage) {
  const QDate anchor(2025, 3, 5), focus(2025, 4, 20);
  EXPECT_EQ(SidebarMiniCal::selection(anchor, false, focus), anchor);
  EXPECT_EQ(SidebarMiniCal::selection(anchor, true, focus), focus);
  EXPECT_EQ(SidebarMiniCal::selection(anchor, true, std::nullopt), anchor);
}
