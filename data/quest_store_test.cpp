#include "data/quest_store.h"

#include <gtest/gtest.h>

#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/preferences/memory_preferences.h"

namespace {

TEST(QuestStore, SyncedModePrefersTheLocalValue) {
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

}  // namespace
