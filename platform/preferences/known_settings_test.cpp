#include "platform/preferences/known_settings.h"

#include <gtest/gtest.h>

// A setting is known by its family (the part before the first dot) or, for
// the few without one, by its whole name; nothing else passes for one.
TEST(KnownSettings, KnowsTheFeaturesNamesAndNothingLikeThem) {
  const struct {
    const char* key;
    bool known;
  } cases[] = {
      {"calendar.folder", true},
      {"calendar.defaultCalendar", true},
      {"kingdom.identity.displayName", true},
      {"rpgReminderOffsets.v1", true},
      {"windowFrame.OlvoMainWindow", true},
      {"vigil.pledge.count.2025-03-04T11:00Z", true},
      {"macCalendarHomeMode", true},
      {"app_language", true},
      {"calendar", false},
      {"calendar.", false},
      {".folder", false},
      {"calendars.folder", false},
      {"Calendar.folder", false},
      {"macCalendarHomeMode.x", false},
      {"note-42", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(KnownSettings::isKnown(QString::fromLatin1(c.key)), c.known) << c.key;
}
