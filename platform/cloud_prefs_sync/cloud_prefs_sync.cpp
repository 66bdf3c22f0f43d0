/*
 * Compares the mirrored keys on both sides and copies what differs: pull brings store values into
 * the preferences, push sends local values and removals out. Signals from either side lead into
 * these two, and applyingRemote_ keeps a pull from setting off a push.
 */
#include "platform/cloud_prefs_sync/cloud_prefs_sync.h"

#include <QSet>

#include "platform/preferences/stored_value.h"

CloudPrefsSync::CloudPrefsSync(Preferences& defaults, CloudKeyValueStore& store, QObject* parent)
    : QObject(parent), defaults_(defaults), store_(store) {}

void CloudPrefsSync::start(const QStringList& keys) {
  if (started_) return;
  started_ = true;
  keys_ = keys;
  connect(&store_, &CloudKeyValueStore::externalChange, this, &CloudPrefsSync::cloudChanged);
  connect(&defaults_, &Preferences::changed, this, &CloudPrefsSync::localChanged);
  store_.synchronize();
  // Pulling first lets the store win: with "dark" there and "light" here, the pull sets "dark" and
  // the push then finds both equal.
  pull(keys_);
  push();
}

void CloudPrefsSync::pull(const QStringList& keys) {
  // Without the flag, the first set below would run push, which would overwrite store values whose
  // keys this loop has not reached yet.
  applyingRemote_ = true;
  for (const QString& key : keys) {
    const auto cloud = store_.value(key);
    if (!cloud) continue;
    const auto local = defaults_.value(key);
    if (local && StoredValue::equal(*local, *cloud)) continue;
    defaults_.set(key, *cloud);
  }
  applyingRemote_ = false;
}

void CloudPrefsSync::push() {
  if (keys_.isEmpty()) return;
  bool changed = false;
  for (const QString& key : keys_) {
    const auto local = defaults_.value(key);
    const auto cloud = store_.value(key);
    if (local) {
      if (cloud && StoredValue::equal(*local, *cloud)) continue;
      store_.set(key, *local);
      changed = true;
    } else if (cloud) {
      store_.remove(key);
      changed = true;
    }
  }
  if (changed) store_.synchronize();
}

void CloudPrefsSync::localChanged() {
  if (applyingRemote_) return;
  push();
}

void CloudPrefsSync::cloudChanged(const QStringList& changedKeys) {
  QStringList toPull;
  if (changedKeys.isEmpty()) {
    toPull = keys_;  // the store could not say which keys changed
  } else {
    const QSet<QString> changed(changedKeys.begin(), changedKeys.end());
    for (const QString& key : keys_) {
      if (changed.contains(key)) toPull.append(key);
    }
  }
  if (toPull.isEmpty()) return;
  pull(toPull);
  // Queued, so observers run from the event loop, after the pull has ended and the flag is down.
  QMetaObject::invokeMethod(this, &CloudPrefsSync::didApplyRemoteChange, Qt::QueuedConnection);
}
