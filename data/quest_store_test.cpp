/*
 * Checks what a quest store takes in at creation and which announcements make it load again.
 * Values go into the fixture's preferences and shared store before f.make(), since creation reads
 * them. The notifier's calls serve as the count of loads: one after the first week, two after a
 * reload. Time moves only through the fixture's scheduler, and f.idle() lets the work it started
 * finish before a count is read.
 */
#include "data/quest_store.h"

#include <gtest/gtest.h>

#include "data/testing/quest_store_fixture.h"

namespace {

using std::chrono::milliseconds;

TEST(QuestStore, SyncedModePrefersTheLocalValue) {
  // Local text decides alone, even when it names no mode: "Comic" with a capital gives heroicPapa.
  // A local value that is not text, such as the number 3, gives way to the shared one.
  const struct {
    std::optional<QVariant> local;
    std::optional<QVariant> shared;
    RPGMode mode;
  } cases[] = {
      {std::nullopt, std::nullopt, RPGMode::heroicPapa},
      {QVariant(QStringLiteral("comic")), QVariant(QStringLiteral("donjon")), RPGMode::comic},
      {std::nullopt, QVariant(QStringLiteral("donjon")), RPGMode::donjon},
      {QVariant(QStringLiteral("Comic")), std::nullopt, RPGMode::heroicPapa},
      // A local text that names no mode is not skipped for the shared one.
      {QVariant(QStringLiteral("nope")), QVariant(QStringLiteral("donjon")), RPGMode::heroicPapa},
      {QVariant(3), QVariant(QStringLiteral("fairyTale")), RPGMode::fairyTale},
  };
  for (const auto& c : cases) {
    MemoryPreferences prefs;
    MemoryCloudKeyValueStore cloud;
    if (c.local) prefs.set(QStringLiteral("rpg_mode"), *c.local);
    if (c.shared) cloud.set(QStringLiteral("rpg_mode"), *c.shared);
    EXPECT_EQ(QuestStore::syncedMode(prefs, cloud), c.mode);
  }
}

TEST(QuestStore, CreationReadsTheCalendarChoicesAndLoadsNothing) {
  QuestStoreFixture f;
  f.preferences.set(QStringLiteral("hiddenCalendarIDs"), QStringList{"a", "b"});
  f.preferences.set(QStringLiteral("calendarSets"),
                    QByteArray(R"([{"id":"s1","name":"Pro","emoji":"💼","calendarIDs":["a"]}])"));
  // Kept even though no set carries it.
  f.preferences.set(QStringLiteral("activeCalendarSetID"), QStringLiteral("gone"));
  QuestStore& store = f.make();
  EXPECT_EQ(store.hiddenCalendarIDs(), (QSet<QString>{"a", "b"}));
  EXPECT_EQ(store.calendarSets(), (QList<CalendarSet>{{"s1", "Pro", "💼", {"a"}}}));
  EXPECT_EQ(store.activeSetID(), QStringLiteral("gone"));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Chargement…"));
  EXPECT_EQ(store.currentLabel(), QStringLiteral("Cette semaine"));
  EXPECT_EQ(store.source(), QuestSource::agenda);
  // No interval means no window was loaded; the texts above are what a screen shows until then.
  EXPECT_FALSE(store.currentInterval());
  EXPECT_TRUE(f.cloud.log().contains(QStringLiteral("synchronize")));
}

TEST(QuestStore, UnreadableSetsStartEmptyAndStayStored) {
  QuestStoreFixture f;
  // An object where a list is expected. The stored bytes must come through creation unchanged, so
  // a failed read may not write its empty list back.
  const QByteArray bytes(R"({"id":"s1"})");
  f.preferences.set(QStringLiteral("calendarSets"), bytes);
  QuestStore& store = f.make();
  EXPECT_TRUE(store.calendarSets().isEmpty());
  EXPECT_EQ(f.preferences.dataValue(QStringLiteral("calendarSets")), bytes);
}

TEST(QuestStore, ABurstOfOutsideChangesGivesOneReload) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  f.loadWeek();
  ASSERT_EQ(f.notifier.calls.size(), 1);
  // Changes come at 0, 100, 200, 300 and 400 ms, and each restarts the 350 ms wait. The reload is
  // therefore due at 750 ms: nothing at 749, one load a millisecond later.
  for (int i = 0; i < 5; ++i) {
    if (i) f.scheduler.advance(milliseconds(100));
    f.calendars->emitOutsideChange();
  }
  f.scheduler.advance(milliseconds(349));
  f.idle();
  EXPECT_EQ(f.notifier.calls.size(), 1);
  f.scheduler.advance(milliseconds(1));
  f.idle();
  EXPECT_EQ(f.notifier.calls.size(), 2);
  EXPECT_EQ(store.currentLabel(), QStringLiteral("Semaine"));
  EXPECT_EQ(store.currentInterval(), f.week());
}

TEST(QuestStore, OutsideChangesWithoutAccessOrBeforeAnyLoadDoNothing) {
  QuestStoreFixture f;
  f.make();
  f.calendars->emitOutsideChange();  // nothing loaded yet
  f.scheduler.advance(milliseconds(1000));
  f.idle();
  EXPECT_TRUE(f.notifier.calls.isEmpty());

  f.loadWeek();
  // Access goes away after a load, so only the refusal can hold the reload back. The change must
  // not even schedule one.
  f.calendars->setAccess(CalendarAccess::denied);
  f.calendars->emitOutsideChange();
  EXPECT_EQ(f.scheduler.pendingCount(), 0);
}

TEST(QuestStore, ASharedStoreChangeTakesItsModeThenReloads) {
  for (const bool withMode : {true, false}) {
    QuestStoreFixture f;
    f.preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("donjon"));
    QuestStore& store = f.make();
    f.loadWeek();
    // The announcement names another key, so the mode has to be looked up whatever keys are
    // listed. With no shared mode, the local donjon stays.
    if (withMode) f.cloud.putFromOutside(QStringLiteral("rpg_mode"), QStringLiteral("comic"));
    f.cloud.announceExternalChange({QStringLiteral("something.else")});
    EXPECT_EQ(store.syncedMode(), withMode ? RPGMode::comic : RPGMode::donjon);
    f.scheduler.advance(milliseconds(350));
    f.idle();
    EXPECT_EQ(f.notifier.calls.size(), 2) << withMode;
  }
}

}  // namespace
