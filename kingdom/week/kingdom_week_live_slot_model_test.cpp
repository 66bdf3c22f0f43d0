/*
 * Checks the slot's texts and looks at the edges where they change, then the texts of the bubble
 * that names the next quest. The slot cases call free functions on plain values, so no widget is
 * built. Dates come from the Paris fixtures and the locale is passed as "fr", which pins the
 * expected wording.
 */
#include "kingdom/week/kingdom_week_live_slot_model.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_next_bubble.h"
#include "kingdom/week/testing/week_fixtures.h"

namespace {

TEST(KingdomWeekLiveSlotModel, PeopleAndQuestsPastTheRoomAreCounted) {
  // Three is the last count without a chip and four the first with one, so an off-by-one in the
  // limit shows up here.
  const struct {
    qsizetype count;
    std::optional<QString> overflow;
  } people[] = {{0, std::nullopt}, {3, std::nullopt}, {4, "+1"}, {10, "+7"}};
  // The count is streamed into the message so that a failing row of the table can be told apart.
  for (const auto& c : people)
    EXPECT_EQ(KingdomWeekLiveSlotModel::overflowText(c.count), c.overflow) << c.count;
  EXPECT_EQ(KingdomWeekLiveSlotModel::counterText(3), std::nullopt);
  EXPECT_EQ(KingdomWeekLiveSlotModel::counterText(4), std::optional<QString>("4"));
}

TEST(KingdomWeekLiveSlotModel, UnknownPeopleKeepOneHuePerNameAndTheirInitial) {
  // Blanks, the accent and the capital must all be folded away before hashing, or the two
  // spellings would get different colours.
  EXPECT_EQ(KingdomWeekLiveSlotModel::personHue(QString::fromUtf8(" Élodie ")),
            KingdomWeekLiveSlotModel::personHue("elodie"));
  // The initial is trimmed and upper-cased but not folded, so the accent stays here although the
  // hue ignores it.
  EXPECT_EQ(KingdomWeekLiveSlotModel::initial(QString::fromUtf8(" Élodie ")), QString::fromUtf8("É"));
  EXPECT_EQ(KingdomWeekLiveSlotModel::initial("elodie"), "E");
  EXPECT_DOUBLE_EQ(KingdomWeekLiveSlotModel::personHue("  "), 341.0 / 360.0);
  EXPECT_EQ(KingdomWeekLiveSlotModel::initial(" \t"), "?");
}

TEST(KingdomWeekLiveSlotModel, PlaqueLookGoesTodayThenSelectedThenHovered) {
  using KingdomWeekLiveSlotModel::plaqueLook;
  // With all three flags set, the result can match only if today is tested first.
  const auto today = plaqueLook(true, true, true);
  EXPECT_EQ(today.fill, Theme::amber);
  EXPECT_EQ(today.shadow, std::optional<ColorPair>(Theme::amber));
  EXPECT_EQ(today.text, Theme::onAccentText);
  EXPECT_EQ(today.strokeWidth, 1.5);
  const auto selectedHovered = plaqueLook(false, true, true);
  // Hovering still lowers the fill's opacity of a selected day, but its stroke stays at full
  // strength and 1.5 wide, unlike a day that is only hovered.
  EXPECT_EQ(selectedHovered.fillOpacity, 0.86);
  EXPECT_EQ(selectedHovered.stroke, Theme::glow);
  EXPECT_EQ(selectedHovered.strokeOpacity, 1);
  EXPECT_EQ(selectedHovered.strokeWidth, 1.5);
  EXPECT_EQ(plaqueLook(false, false, true).strokeOpacity, 0.7);
  EXPECT_EQ(plaqueLook(false, false, false).stroke, Theme::border);
  EXPECT_FALSE(plaqueLook(false, false, false).shadow.has_value());
}

TEST(KingdomWeekLiveSlotModel, PlaqueAndHelpTextsNameTheDay) {
  KingdomWeekLiveDay day;
  day.date = WeekFixtures::parisAt(2026, 3, 9);
  const QDateTime at = WeekFixtures::parisAt(2026, 3, 9, 10);
  day.quests = {WeekFixtures::quest("a", "A", at), WeekFixtures::quest("b", "B", at),
                WeekFixtures::quest("c", "C", at)};
  const QTimeZone& zone = WeekFixtures::paris();
  // Only the first letter of the whole date is raised; the month keeps the lower case of the
  // French locale.
  EXPECT_EQ(KingdomWeekLiveSlotModel::helpText(day, zone, "fr"),
            QString::fromUtf8("Lundi 9 mars · 3 quêtes"));
  EXPECT_EQ(KingdomWeekLiveSlotModel::plaqueText(day.date, zone, "fr"), "LUN. 9");
  // The same day is cut from three quests to one and then to none, to pass through the plural, the
  // singular and the free wording.
  day.quests.resize(1);
  EXPECT_EQ(KingdomWeekLiveSlotModel::helpText(day, zone, "fr"), QString::fromUtf8("Lundi 9 mars · 1 quête"));
  day.quests.clear();
  EXPECT_EQ(KingdomWeekLiveSlotModel::helpText(day, zone, "fr"),
            QString::fromUtf8("Lundi 9 mars · Journée libre"));
  // The list must already be empty here, since the loading text is chosen only for a day without
  // quests.
  day.isLoading = true;
  EXPECT_EQ(KingdomWeekLiveSlotModel::helpText(day, zone, "fr"),
            QString::fromUtf8("Lundi 9 mars · Chargement…"));
}

TEST(KingdomWeekNextBubble, TheSublineCountsDownTheLastHour) {
  using Next = KingdomWeekLiveModel::NextQuest;
  const QTimeZone& zone = WeekFixtures::paris();
  const QDateTime start = WeekFixtures::parisAt(2025, 3, 12, 14, 30);
  const Next next{WeekFixtures::quest("q", "Atelier", start), false};
  EXPECT_EQ(KingdomWeekNextBubble::headline(std::nullopt), QString::fromUtf8("Repos bien mérité"));
  EXPECT_EQ(KingdomWeekNextBubble::icon(std::nullopt), QString::fromUtf8("✦"));
  EXPECT_EQ(KingdomWeekNextBubble::subline(std::nullopt, start, zone, "fr"), QString());
  EXPECT_EQ(KingdomWeekNextBubble::headline(next), "Atelier");
  // Thirty seconds before the start rounds up to 1 min, and 59 minutes still counts down. At
  // exactly 60 minutes, or once the quest has begun, only the time remains.
  const struct {
    QDateTime now;
    const char* text;
  } cases[] = {
      {start.addSecs(-30), "prochaine quête · 14:30 · dans 1 min"},
      {start.addSecs(-59 * 60), "prochaine quête · 14:30 · dans 59 min"},
      {start.addSecs(-60 * 60), "prochaine quête · 14:30"},
      {start.addSecs(60), "prochaine quête · 14:30"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomWeekNextBubble::subline(next, c.now, zone, "fr"), QString::fromUtf8(c.text));
  }
  // The start is just 30 minutes away but falls after midnight; with the flag set, "demain" is
  // expected in place of a countdown.
  const Next tomorrow{WeekFixtures::quest("t", "Veille", WeekFixtures::parisAt(2025, 3, 13, 0, 20)), true};
  EXPECT_EQ(KingdomWeekNextBubble::subline(tomorrow, WeekFixtures::parisAt(2025, 3, 12, 23, 50), zone, "fr"),
            QString::fromUtf8("prochaine quête · 00:20 · demain"));
}

}  // namespace
