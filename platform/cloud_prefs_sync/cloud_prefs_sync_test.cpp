/*
 * Drives the mirror between a preferences object and a store, first with both in memory and last
 * through files. The in-memory tests stage the other side with the "outside" calls, then read the
 * store's log to see what the mirror itself sent. Since the notification is queued, a test has to
 * run the event loop before counting it.
 */
#include "platform/cloud_prefs_sync/cloud_prefs_sync.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "platform/cloud_kv/file_cloud_key_value_store.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/json_file_preferences.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/calendar/shared_pref_keys.h"

namespace {

// The order of the members matters: sync holds references to prefs and store, and applied watches
// sync, so each is built after what it uses and destroyed before it.
struct Mirror {
  MemoryPreferences prefs;
  MemoryCloudKeyValueStore store;
  CloudPrefsSync sync{prefs, store};
  QSignalSpy applied{&sync, &CloudPrefsSync::didApplyRemoteChange};

  void start() {
    sync.start(SharedPrefKeys::synced());
    // Drops what the start itself logged, so that later checks see just the requests made
    // afterwards.
    store.clearLog();
  }
  // The count runs from the creation of the spy and is not reset between calls.
  int appliedAfterEvents() {
    QCoreApplication::processEvents();
    return int(applied.size());
  }
};

}  // namespace

TEST(CloudPrefsSync, StartTakesTheStoresValuesThenSendsTheLocalOnes) {
  Mirror m;
  m.store.putFromOutside("appearance.mode", "dark");
  m.prefs.set("appearance.mode", "light");
  m.prefs.set("timeTravel.enabled", true);
  m.prefs.set("rpg_mode", "comic");  // not mirrored
  // The values set above were not sent when they were set, because the signals are connected here.
  // The pull replaces "light" with "dark", which leaves timeTravel.enabled as the one difference
  // to push, between the two synchronize calls.
  m.sync.start(SharedPrefKeys::synced());
  EXPECT_EQ(m.prefs.stringValue("appearance.mode"), "dark");
  EXPECT_EQ(m.store.log(), QStringList({"synchronize", "set timeTravel.enabled", "synchronize"}));
  EXPECT_EQ(m.store.boolValue("timeTravel.enabled"), true);
  EXPECT_FALSE(m.store.value("rpg_mode"));
  // The pull of the start does not go through cloudChanged, so it posts no notification.
  EXPECT_EQ(m.appliedAfterEvents(), 0);
}

TEST(CloudPrefsSync, LocalChangesSendOnlyWhatDiffers) {
  Mirror m;
  m.store.putFromOutside("household.kids", QStringList{"Léa"});
  // The start copies household.kids into the preferences, which gives the remove further down
  // something to remove.
  m.start();

  // Push does run for this key, but it compares the mirrored keys alone, finds them equal and
  // skips the synchronize too.
  m.prefs.set("kingdom.live.maxConcurrentActors", 4);
  EXPECT_TRUE(m.store.log().isEmpty()) << "an unrelated change writes nothing";

  m.prefs.set("timeTravel.zones", QStringList{"Asia/Tokyo"});
  EXPECT_EQ(m.store.log(), QStringList({"set timeTravel.zones", "synchronize"}));
  m.store.clearLog();

  m.prefs.remove("household.kids");
  EXPECT_EQ(m.store.log(), QStringList({"remove household.kids", "synchronize"}));
  EXPECT_FALSE(m.store.value("household.kids"));
}

TEST(CloudPrefsSync, OutsideChangesComeInWithoutEchoing) {
  Mirror m;
  m.start();
  // A local value the store disagrees with, to show that a pull's own writes
  // do not trigger a send.
  m.store.putFromOutside("timeTravel.workStart", 8);
  // This set runs a push that also removes the 8 from the store, as the preferences hold no
  // workStart. That is why workStart is put in again, as 10, before the announcement.
  m.prefs.set("household.partner", "Sam");
  m.store.clearLog();
  m.store.putFromOutside("timeTravel.workStart", 10);
  m.store.removeFromOutside("household.partner");
  m.store.putFromOutside("appearance.mode", "dark");
  m.store.putFromOutside("rpg_mode", "comic");

  m.store.announceExternalChange({"appearance.mode", "rpg_mode", "household.partner"});
  EXPECT_EQ(m.prefs.stringValue("appearance.mode"), "dark");
  EXPECT_EQ(m.prefs.stringValue("household.partner"), "Sam") << "absent in the store is not removed here";
  EXPECT_FALSE(m.prefs.value("rpg_mode"));
  EXPECT_FALSE(m.prefs.value("timeTravel.workStart")) << "not announced";
  // An echo would show up here: a push during the pull would have logged "remove
  // timeTravel.workStart", since the store holds 10 and the preferences nothing.
  EXPECT_TRUE(m.store.log().isEmpty());
  EXPECT_EQ(m.applied.size(), 0) << "posted, not sent at once";
  EXPECT_EQ(m.appliedAfterEvents(), 1);

  m.store.announceExternalChange({"rpg_mode", "tovik.v1"});
  EXPECT_EQ(m.appliedAfterEvents(), 1) << "nothing mirrored among the keys";

  // A change of unknown keys brings every mirrored key in and posts once,
  // even for values that were already equal.
  m.store.announceExternalChange({});
  EXPECT_EQ(m.prefs.integerValue("timeTravel.workStart"), 10);
  EXPECT_EQ(m.appliedAfterEvents(), 2);
  m.store.announceExternalChange({});
  EXPECT_EQ(m.appliedAfterEvents(), 3);
  EXPECT_TRUE(m.store.log().isEmpty());
}

TEST(CloudPrefsSync, ASecondStartKeepsTheFirstList) {
  Mirror m;
  m.sync.start({"appearance.mode"});
  m.sync.start(SharedPrefKeys::synced());
  EXPECT_EQ(m.sync.keys(), QStringList{"appearance.mode"});
  m.store.clearLog();
  // This key is outside the first list, so the push it sets off looks at appearance.mode alone,
  // which is absent on both sides.
  m.prefs.set("calendar.titleMode", "quest");
  EXPECT_TRUE(m.store.log().isEmpty());
}

TEST(CloudPrefsSync, MirrorsThroughTheFilesOfTheDesktop) {
  TemporaryAppFolders folders;
  JsonFilePreferences prefs(folders);
  FileCloudKeyValueStore store(folders);
  CloudPrefsSync sync(prefs, store);
  QSignalSpy applied(&sync, &CloudPrefsSync::didApplyRemoteChange);
  prefs.set("appearance.mode", "light");
  sync.start(SharedPrefKeys::synced());
  EXPECT_EQ(store.stringValue("appearance.mode"), "light");

  // Another machine's copy arrives through the sync tool.
  ASSERT_TRUE(
      Files::writeAtomically(store.path(), R"({"appearance.mode": "dark", "household.kids": ["Léa"]})").ok());
  // The new values are checked before any events are processed, so they must arrive during this
  // call; only the notification waits for the event loop.
  store.synchronize();
  EXPECT_EQ(prefs.stringValue("appearance.mode"), "dark");
  EXPECT_EQ(prefs.stringListValue("household.kids"), QStringList{"Léa"});
  QCoreApplication::processEvents();
  EXPECT_EQ(applied.size(), 1);
  // A second preferences object on the same folders shows that the pulled value reached the disk
  // and not just the memory of the first.
  EXPECT_EQ(JsonFilePreferences(folders).stringValue("appearance.mode"), "dark");
}
