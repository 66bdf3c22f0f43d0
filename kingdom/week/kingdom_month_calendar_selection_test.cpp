#include "kingdom/week/kingdom_month_calendar_selection.h"

#include <gtest/gtest.h>

#include "kingdom/week/testing/week_fixtures.h"

namespace {

KingdomWeekCalendarMapModel selectionMonth() {
  const auto at = [](int d, int h) { return WeekFixtures::parisAt(2025, 12, d, h); };
  const QList<Quest> quests = {WeekFixtures::quest("p12", "Marché", at(12, 9)),
                               WeekFixtures::quest("w12", "Revue", at(12, 10))};
  const auto none = [](const Quest&) { return std::optional<QString>(); };
  return KingdomWeekCalendarMapModel(at(3, 8), quests, {"p12"}, {}, {}, std::nullopt, none, none,
                                     KingdomCalendarGridSpan::month, WeekFixtures::paris(), Qt::Monday);
}

TEST(KingdomMonthCalendarSelection, DaysToggleQuestsFollowAndEscapeClosesThenLeaves) {
  const KingdomWeekCalendarMapModel model = selectionMonth();
  KingdomMonthCalendarSelection selection;
  selection.selectDay("2025-12-12");
  selection.selectQuest(*model.day(QString("2025-12-12"))->professionalQuests.begin());
  EXPECT_EQ(selection.selectedQuest(model)->id, "w12");

  selection.selectDay("2025-12-13");  // another day: moves and clears the quest
  EXPECT_EQ(selection.selectedDayID, "2025-12-13");
  EXPECT_EQ(selection.selectedQuestID, std::nullopt);
  selection.selectDay("2025-12-13");  // again: closes
  EXPECT_EQ(selection.selectedDayID, std::nullopt);

  selection.selectDay("2025-12-12");
  selection.selectQuest(model.day(QString("2025-12-12"))->professionalQuests.first());
  selection.selectScope(KingdomWeekCalendarScope::professional);  // even a professional quest goes
  EXPECT_EQ(selection.selectedDayID, "2025-12-12");
  EXPECT_EQ(selection.selectedQuestID, std::nullopt);

  selection.selectScope(KingdomWeekCalendarScope::all);
  selection.selectQuest(model.day(QString("2025-12-12"))->professionalQuests.first());
  selection.selectScope(KingdomWeekCalendarScope::personal);
  selection.selectedQuestID = "w12";  // a quest out of the scope is not inspected
  EXPECT_EQ(selection.selectedQuest(model), std::nullopt);

  EXPECT_FALSE(selection.escape());
  EXPECT_EQ(selection.selectedDayID, std::nullopt);
  EXPECT_EQ(selection.selectedQuestID, std::nullopt);
  EXPECT_TRUE(selection.escape());
}

TEST(KingdomMonthCalendarSelection, AnotherMonthClearsTheDayAndQuestTheSameMonthKeepsThem) {
  KingdomMonthCalendarSelection selection;
  selection.selectDay("2025-12-12");
  selection.selectedQuestID = "p12";
  const QDateTime december = WeekFixtures::parisAt(2025, 12, 1);
  selection.modelChanged(december, december);
  EXPECT_EQ(selection.selectedQuestID, "p12");
  selection.modelChanged(december, WeekFixtures::parisAt(2026, 1, 1));
  EXPECT_EQ(selection.selectedDayID, std::nullopt);
  EXPECT_EQ(selection.selectedQuestID, std::nullopt);
  EXPECT_EQ(selection.selectedScope, KingdomWeekCalendarScope::all);
}

TEST(KingdomMonthCalendarSelection, TitleAndWeekdaysFollowTheLanguageAndTheFirstWeekday) {
  const KingdomWeekCalendarMapModel model = selectionMonth();
  KingdomMonthCalendarSelection selection;
  EXPECT_EQ(selection.panelTitle(model, "fr_FR"), "");
  selection.selectDay("2025-12-03");
  EXPECT_EQ(selection.panelTitle(model, "fr_FR"), "Mercredi 3 décembre");
  EXPECT_EQ(selection.panelTitle(model, "en_GB"), "Wednesday 3 December");

  const QStringList monday = KingdomMonthCalendarSelection::weekdaySymbols(Qt::Monday, QLocale("fr_FR"));
  ASSERT_EQ(monday.size(), 7);
  EXPECT_EQ(monday.first(), QLocale("fr_FR").standaloneDayName(1, QLocale::ShortFormat));
  EXPECT_EQ(monday.last(), QLocale("fr_FR").standaloneDayName(7, QLocale::ShortFormat));
  EXPECT_EQ(KingdomMonthCalendarSelection::weekdaySymbols(Qt::Sunday, QLocale("en_US")),
            QStringList({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
}

}  // namespace
