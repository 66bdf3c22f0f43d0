/*
 * Checks the rules of the month stone without creating a widget. The tables pair inputs with
 * expected results, and the messages name the failing row. Days and quests are built in Paris
 * time, so the expected order and the written date do not depend on the machine's zone.
 */
#include "kingdom/week/kingdom_month_calendar_day_cell_model.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

namespace Cell = KingdomMonthCalendarDayCellModel;

// Worked through (height − 34) / 14: 90 gives exactly 4, 40 gives 0 and 10 gives −1 after
// truncation, both raised to 1. 300 gives 19, cut to the two quests there are.
TEST(KingdomMonthCalendarDayCell, TheHeightBudgetsTheLinesAndTheRestIsCounted) {
  const struct {
    double height;
    qsizetype quests, lines;
    QString overflow;
  } cases[] = {
      {90, 6, 4, "+2"},
      {40, 3, 1, "+2"},   // too short for a line: one still shows
      {10, 3, 1, "+2"},   // shorter than the header itself
      {90, 4, 4, ""},     // exactly as many as fit
      {300, 2, 2, ""},    // more room than quests
      {90, 0, 0, ""},     // no quest, no line
  };
  for (const auto& c : cases) {
    // The computed budget is passed on to overflowText, as the widget does, so both functions are
    // checked as a pair.
    const qsizetype lines = Cell::lineBudget(c.height, c.quests);
    EXPECT_EQ(lines, c.lines) << c.height << " high, " << c.quests << " quests";
    EXPECT_EQ(Cell::overflowText(c.quests, lines), c.overflow) << c.height << " high, " << c.quests << " quests";
  }
}

TEST(KingdomMonthCalendarDayCell, QuestsFollowTheScopeByStartPersonalFirstOnATie) {
  const auto at = [](int h) { return WeekFixtures::parisAt(2025, 12, 3, h); };
  KingdomWeekCalendarDaySummary day;
  day.date = at(0);
  // Given out of order on purpose, with p9 and w9 starting together, so that both the sort and the
  // tie are exercised.
  day.personalQuests = {WeekFixtures::quest("p11", "P11", at(11)), WeekFixtures::quest("p9", "P9", at(9))};
  day.professionalQuests = {WeekFixtures::quest("w8", "W8", at(8)), WeekFixtures::quest("w9", "W9", at(9))};
  // Reduces the sorted quests to their identifiers, which makes a wrong order readable in the
  // failure.
  const auto ids = [&](KingdomWeekCalendarScope scope) {
    QStringList list;
    for (const Quest& quest : Cell::quests(day, scope)) list << quest.id;
    return list;
  };
  // w8 comes first although professional: the start decides, and the personal quest leads just at
  // 9:00.
  EXPECT_EQ(ids(KingdomWeekCalendarScope::all), QStringList({"w8", "p9", "w9", "p11"}));
  EXPECT_EQ(ids(KingdomWeekCalendarScope::personal), QStringList({"p9", "p11"}));
  EXPECT_EQ(ids(KingdomWeekCalendarScope::professional), QStringList({"w8", "w9"}));
  // The count is the argument given here; the function does not count the day's quests.
  EXPECT_EQ(Cell::tooltip(day, 4, WeekFixtures::paris(), "fr_FR"), "mercredi 3 décembre 2025 · 4 quêtes");
}

// The quest stays epic in both checks, so the source alone makes the difference, and its absence
// falls back to the rarity.
TEST(KingdomMonthCalendarDayCell, TheLineTakesItsSourceColourElseItsRarity) {
  Quest quest = WeekFixtures::quest("q", "Q", WeekFixtures::parisAt(2025, 12, 3, 9));
  quest.rarity = Rarity::epic;
  KingdomWeekCalendarSourceSummary source;
  source.color = {0x112233, 0x445566};
  EXPECT_EQ(Cell::lineColor(quest, source), source.color);
  EXPECT_EQ(Cell::lineColor(quest, std::nullopt), Theme::rarityColor(Rarity::epic));
}

TEST(KingdomMonthCalendarDayCell, SelectionOutshinesTodayWhichOutshinesTheHover) {
  // The first row sets both selected and today, to show which of them wins. The hovered row shows
  // a raised stone without a shadow, and the neighbour row a fainter outline with the whole cell
  // at half opacity.
  const struct {
    const char* name;
    bool inMonth, today, selected, hovered;
    bool raised;
    ColorPair stroke;
    double strokeOpacity, strokeWidth;
    std::optional<ColorPair> shadow;
    double shadowOpacity, opacity;
  } cases[] = {
      {"selected today", true, true, true, false, true, Theme::glow, 1, 2, Theme::glow, 0.5, 1},
      {"today", true, true, false, false, false, Theme::amber, 1, 2, Theme::amber, 0.4, 1},
      {"hovered", true, false, false, true, true, Theme::glow, 0.7, 1, std::nullopt, 0, 1},
      {"plain", true, false, false, false, false, Theme::border, 0.9, 1, std::nullopt, 0, 1},
      {"neighbour", false, false, false, false, false, Theme::border, 0.4, 1, std::nullopt, 0, 0.5},
  };
  for (const auto& c : cases) {
    const Cell::Look look = Cell::look(c.inMonth, c.today, c.selected, c.hovered);
    EXPECT_EQ(look.raisedStone, c.raised) << c.name;
    EXPECT_EQ(look.stroke, c.stroke) << c.name;
    EXPECT_DOUBLE_EQ(look.strokeOpacity, c.strokeOpacity) << c.name;
    EXPECT_DOUBLE_EQ(look.strokeWidth, c.strokeWidth) << c.name;
    EXPECT_EQ(look.shadow, c.shadow) << c.name;
    EXPECT_DOUBLE_EQ(look.shadowOpacity, c.shadowOpacity) << c.name;
    EXPECT_DOUBLE_EQ(look.opacity, c.opacity) << c.name;
  }
  // Two values the table leaves out: the load bar's own fading and the faint day number of a
  // neighbouring month.
  EXPECT_DOUBLE_EQ(Cell::look(false, false, false, false).loadBarOpacity, 0.45);
  EXPECT_EQ(Cell::look(false, false, false, false).dayNumber, Theme::textFaint);
}

}  // namespace
