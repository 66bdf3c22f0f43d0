#pragma once
// The quest store, as far as the application shell needs it until the store
// itself lands: it exists once per process (created with the menu-bar
// model) and knows the narrative mode the quests are told in.

#include <QObject>

#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/preferences/preferences.h"
#include "rules/quest/rpg_mode.h"

class QuestStore : public QObject {
  Q_OBJECT

 public:
  QuestStore(Preferences& preferences, CloudKeyValueStore& cloud, QObject* parent = nullptr);

  // "rpg_mode" of the preferences, else the same key of the shared store; a
  // missing or unknown value gives the first mode.
  static RPGMode syncedMode(const Preferences& preferences, const CloudKeyValueStore& cloud);
  RPGMode syncedMode() const { return syncedMode(preferences_, cloud_); }

 private:
  Preferences& preferences_;
  CloudKeyValueStore& cloud_;
};
