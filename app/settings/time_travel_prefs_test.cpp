/*
 * Runs the migration over a table of stored states, then twice in a row, on an in-memory store
 * whose keys are set directly. The first test compares the list as stored text, so the order of
 * the JSON fields and an empty label are checked too. The second counts change signals to show
 * that a repeated run writes nothing.
 */
#include "app/settings/time_travel_prefs.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/preferences/memory_preferences.h"
#include "rules/calendar/time_travel_keys.h"

namespace {

const QString kTokyo = QStringLiteral(R"([{"id":"Asia/Tokyo","label":"Tokyo"}])");

TEST(TimeTravelPrefs, TheOldSingleZoneMovesIntoTheListOnce) {
  const struct {
    const char* name;
    std::optional<QString> zones;
    std::optional<QString> legacyTZ;
    std::optional<QString> legacyLabel;
    // Absent means that the run must leave the list key as the case set it, so a blank old zone
    // leaves no key behind, not even an empty list.
    std::optional<QString> after;
  } cases[] = {
      {"old zone and label", std::nullopt, QStringLiteral("Asia/Tokyo"), QStringLiteral("Tokyo"), kTokyo},
      {"identifier trimmed, label as stored", std::nullopt, QStringLiteral("  Asia/Tokyo "),
       QStringLiteral(" Tokyo "), QStringLiteral(R"([{"id":"Asia/Tokyo","label":" Tokyo "}])")},
      {"no label", std::nullopt, QStringLiteral("Asia/Tokyo"), std::nullopt,
       QStringLiteral(R"([{"id":"Asia/Tokyo","label":""}])")},
      {"only spaces", std::nullopt, QStringLiteral("   "), QStringLiteral("Tokyo"), std::nullopt},
      {"nothing old", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"an empty list is migrated", QStringLiteral("[]"), QStringLiteral("Asia/Tokyo"),
       QStringLiteral("Tokyo"), kTokyo},
      {"an unreadable list is migrated", QStringLiteral("{"), QStringLiteral("Asia/Tokyo"),
       QStringLiteral("Tokyo"), kTokyo},
      {"a list is never replaced", QStringLiteral(R"([{"id":"UTC","label":""}])"),
       QStringLiteral("Asia/Tokyo"), QStringLiteral("Tokyo"), QStringLiteral(R"([{"id":"UTC","label":""}])")},
  };
  for (const auto& c : cases) {
    MemoryPreferences prefs;
    // A key is set only when the case gives a value, which keeps an absent key apart from an empty
    // text.
    if (c.zones) prefs.set(TimeTravelKeys::zones, *c.zones);
    if (c.legacyTZ) prefs.set(TimeTravelKeys::legacyTZ, *c.legacyTZ);
    if (c.legacyLabel) prefs.set(TimeTravelKeys::legacyLabel, *c.legacyLabel);
    TimeTravelPrefs::migrateIfNeeded(prefs);
    EXPECT_EQ(prefs.stringValue(TimeTravelKeys::zones), c.after ? c.after : c.zones) << c.name;
    // The switch key must stay absent, not merely read as false.
    EXPECT_FALSE(prefs.boolValue(TimeTravelKeys::enabled).has_value()) << c.name;
    if (c.legacyTZ) {
      EXPECT_EQ(prefs.stringValue(TimeTravelKeys::legacyTZ), c.legacyTZ) << c.name;
    }
  }
}

TEST(TimeTravelPrefs, ASecondStartChangesNothing) {
  MemoryPreferences prefs;
  prefs.set(TimeTravelKeys::legacyTZ, QStringLiteral("Asia/Tokyo"));
  prefs.set(TimeTravelKeys::legacyLabel, QStringLiteral("Tokyo"));
  TimeTravelPrefs::migrateIfNeeded(prefs);
  // Attached after the first run, so that only writes of the second are counted.
  QSignalSpy written(&prefs, &Preferences::changed);
  TimeTravelPrefs::migrateIfNeeded(prefs);
  EXPECT_EQ(written.count(), 0);
  EXPECT_EQ(TimeTravelPrefs::zones(prefs).zones.size(), 1);
}

}  // namespace
