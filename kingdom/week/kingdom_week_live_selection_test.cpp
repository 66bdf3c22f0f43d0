/*
 * Drives the selection through clicks, escapes and week changes, then checks the month strip, the
 * week title and the scene layout against worked values. The selection tests share one mutable
 * state from step to step, so the order of the calls matters.
 */
#include "kingdom/week/kingdom_week_live_selection.h"

#include <gtest/gtest.h>

#include "kingdom/week/kingdom_week_live_scene.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

KingdomWeekCalendarMapModel selectionWeek(const QDateTime& anchor, const QList<Quest>& quests) {
  return KingdomWeekCalendarMapModel(anchor, quests, {}, {}, {}, std::nullopt, nullptr, nullptr,
                                     KingdomCalendarGridSpan::week, WeekFixtures::paris(), Qt::Monday);
}

TEST(KingdomWeekLiveSelection, DaysOpenCloseAndEscapeHasTwoLevels) {
  KingdomWeekLiveSelection state;
  // Set by hand with no day open, to show that opening a day clears an existing highlight.
  state.selectedQuestID = "q1";
  state.selectDay("2025-03-10");
  EXPECT_EQ(state.selectedDayID, std::optional<QString>("2025-03-10"));
  EXPECT_FALSE(state.selectedQuestID.has_value());
  state.selectedQuestID = "q1";
  state.detailQuestID = "q1";
  // Changing days drops the highlight only; the detail id set above survives.
  state.selectDay("2025-03-11");  // another day: the thread follows
  EXPECT_EQ(state.selectedDayID, std::optional<QString>("2025-03-11"));
  EXPECT_EQ(state.detailQuestID, std::optional<QString>("q1"));
  state.selectDay("2025-03-11");  // the same day again closes it
  EXPECT_FALSE(state.selectedDayID.has_value());

  state.selectDay("2025-03-12");
  EXPECT_FALSE(state.escape());  // closes the day and the detail
  EXPECT_FALSE(state.selectedDayID.has_value());
  EXPECT_FALSE(state.detailQuestID.has_value());
  EXPECT_TRUE(state.escape());  // leaves the surface

  // The scope and the popover are moved off their defaults first, otherwise a weekChanged() that
  // reset everything would pass unnoticed.
  state.selectScope(KingdomWeekCalendarScope::personal);
  state.selectDay("2025-03-12");
  state.selectedQuestID = "q2";
  state.showsSources = true;
  state.weekChanged();
  EXPECT_FALSE(state.selectedDayID.has_value());
  EXPECT_FALSE(state.selectedQuestID.has_value());
  EXPECT_EQ(state.selectedScope, KingdomWeekCalendarScope::personal);
  EXPECT_TRUE(state.showsSources);
}

TEST(KingdomWeekLiveSelection, MonthDaysCarryOnlyTheDisplayedWeeksQuests) {
  // The first two share 11 March, one personal and one professional; the third falls on 4 March,
  // before the displayed week of the 10th to the 16th.
  const QList<Quest> quests = {WeekFixtures::quest("q_week", "Sport", WeekFixtures::parisAt(2025, 3, 11, 9)),
                               WeekFixtures::quest("q_pro", "Revue", WeekFixtures::parisAt(2025, 3, 11, 10)),
                               WeekFixtures::quest("q_other", "Revue", WeekFixtures::parisAt(2025, 3, 4, 10))};
  const KingdomWeekCalendarMapModel week = selectionWeek(WeekFixtures::parisAt(2025, 3, 12), quests);
  const QDateTime now = WeekFixtures::parisAt(2025, 3, 14, 8);
  const QList<KingdomWeekLiveDay> all = KingdomWeekLiveSelection::monthDays(week, KingdomWeekCalendarScope::all, now);
  // An index is the day of the month less one: all[10] is the 11th and all[13] the 14th, today.
  ASSERT_EQ(all.size(), 31);
  EXPECT_EQ(all.first().date, WeekFixtures::parisAt(2025, 3, 1));
  EXPECT_FALSE(all[3].isSealed);  // 4 March had a quest, outside the week
  EXPECT_TRUE(all[3].isFree);
  EXPECT_TRUE(all[10].isSealed);
  EXPECT_EQ(all[10].quests.size(), 2);
  EXPECT_TRUE(all[13].isToday);
  EXPECT_EQ(KingdomWeekLiveSelection::monthDays(week, KingdomWeekCalendarScope::personal, now)[10].quests.size(), 1);
}

TEST(KingdomWeekLiveSelection, WeekTitleFollowsTheLanguage) {
  // The anchor is Wednesday the 5th, but the title names the Monday that starts its week, the 3rd.
  const KingdomWeekCalendarMapModel week = selectionWeek(WeekFixtures::parisAt(2025, 3, 5), {});
  EXPECT_EQ(KingdomWeekLiveSelection::weekTitle(week, "fr"), "Semaine du 3 mars");
}

TEST(KingdomWeekLiveScene, SizesAndPlacesFollowTheMapScale) {
  // 1672 × 941 shows the map at scale 1: image points are view points.
  const KingdomWeekLiveScene scene = KingdomWeekLiveScene::layout(QSizeF(1672, 941), 8, 3);
  EXPECT_EQ(scene.personSize, 60);
  ASSERT_TRUE(scene.haloCentre.has_value());
  // Today at index 3 stands at 527 + 3 * 101 = 830, and the halo is raised by 0.2 * 60 = 12.
  EXPECT_EQ(*scene.haloCentre, QPointF(830, 545 - 12));
  EXPECT_EQ(*scene.playerCentre, QPointF(836, 301.12 - 30));
  // Half the width (75) to the left of the column and the full height (190) above the base line.
  EXPECT_EQ(scene.slotRects[0], QRectF(527 - 75, 622 - 190, 150, 190));
  EXPECT_EQ(scene.slotRects[7].center().x(), 1133);  // an eighth day on the seventh column

  // So small a view brings every size down to its minimum.
  const KingdomWeekLiveScene tiny = KingdomWeekLiveScene::layout(QSizeF(200, 100), 7, std::nullopt);
  EXPECT_EQ(tiny.personSize, 34);
  EXPECT_EQ(tiny.slotSize, QSizeF(56, 66));
  EXPECT_FALSE(tiny.haloCentre.has_value());
  EXPECT_FALSE(tiny.playerCentre.has_value());
  // Twice the reference size: the person would be 120 and stops at 66, while the slots double
  // without a limit.
  const KingdomWeekLiveScene huge = KingdomWeekLiveScene::layout(QSizeF(3344, 1882), 7, 0);
  EXPECT_EQ(huge.personSize, 66);
  EXPECT_EQ(huge.slotSize, QSizeF(300, 380));
}

}  // namespace
