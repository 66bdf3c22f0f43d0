#include "data/quest_store.h"

QuestStore::QuestStore(Preferences& preferences, CloudKeyValueStore& cloud, QObject* parent)
    : QObject(parent), preferences_(preferences), cloud_(cloud) {}

RPGMode QuestStore::syncedMode(const Preferences& preferences, const CloudKeyValueStore& cloud) {
  const QString key = QStringLiteral("rpg_mode");
  auto raw = preferences.stringValue(key);
  if (!raw) raw = cloud.stringValue(key);
  if (!raw) return RPGMode::heroicPapa;
  return fromString<RPGMode>(*raw).value_or(RPGMode::heroicPapa);
}
