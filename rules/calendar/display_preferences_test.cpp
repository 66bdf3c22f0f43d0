/*
 * Feeds the same stored texts to both preference readers, then checks which names each title mode
 * shows and the list of synced keys.
 */
#include "rules/calendar/display_preferences.h"

#include <gtest/gtest.h>

#include "rules/calendar/shared_pref_keys.h"

namespace {

// Each text goes through both readers, so "light" is also an unrecognised title mode and gives
// `epic`. "Dark" and "Both" show that letter case counts, and the empty text reads like an absent
// one.
TEST(DisplayPreferences, StoredTextReadsAsItsCaseOrTheDefault) {
  const struct {
    std::optional<QString> stored;
    AppearanceMode appearance;
    CalendarTitleMode title;
  } cases[] = {
      {std::nullopt, AppearanceMode::system, CalendarTitleMode::epic},
      {QStringLiteral("light"), AppearanceMode::light, CalendarTitleMode::epic},
      {QStringLiteral("dark"), AppearanceMode::dark, CalendarTitleMode::epic},
      {QStringLiteral("real"), AppearanceMode::system, CalendarTitleMode::real},
      {QStringLiteral("both"), AppearanceMode::system, CalendarTitleMode::both},
      {QStringLiteral("Dark"), AppearanceMode::system, CalendarTitleMode::epic},
      {QStringLiteral("Both"), AppearanceMode::system, CalendarTitleMode::epic},
      {QString(), AppearanceMode::system, CalendarTitleMode::epic},
  };
  for (const auto& c : cases) {
    const QString label = c.stored.value_or(QStringLiteral("<absent>"));
    EXPECT_EQ(appearanceModeOrSystem(c.stored), c.appearance) << qPrintable(label);
    EXPECT_EQ(calendarTitleModeOrEpic(c.stored), c.title) << qPrintable(label);
  }
  // The parser itself gives nothing for an unknown text; the default comes from the reader around
  // it.
  EXPECT_FALSE(fromString<CalendarTitleMode>(QStringLiteral("Both")));
}

// `both` is the one mode for which the two questions agree.
TEST(DisplayPreferences, TitleModeShowsItsLines) {
  EXPECT_TRUE(showsQuestName(CalendarTitleMode::epic));
  EXPECT_FALSE(showsRealName(CalendarTitleMode::epic));
  EXPECT_FALSE(showsQuestName(CalendarTitleMode::real));
  EXPECT_TRUE(showsRealName(CalendarTitleMode::real));
  EXPECT_TRUE(showsQuestName(CalendarTitleMode::both));
  EXPECT_TRUE(showsRealName(CalendarTitleMode::both));
}

// The lists are compared whole, so a key added, removed or moved fails here. Two of the keys are
// those of the display preferences above.
TEST(SharedPrefKeys, MirroredKeysInOrder) {
  EXPECT_EQ(SharedPrefKeys::synced(),
            (QStringList{"timeTravel.enabled", "timeTravel.zones", "timeTravel.scrubber",
                         "timeTravel.workStart", "timeTravel.workEnd", "appearance.mode", "household.kids",
                         "household.partner", "calendar.titleMode"}));
}

}  // namespace
