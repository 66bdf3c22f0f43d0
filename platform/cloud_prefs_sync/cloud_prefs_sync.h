#pragma once
// Mirrors a fixed list of preference keys between the preferences and the
// shared key-value store, both ways, for the life of the process.
//
// At start the shared store wins: each key it holds replaces the local value
// before anything local is sent. Afterwards every local change of any
// preference sends the mirrored keys that differ (a key removed locally is
// removed from the store), and every outside change of the store brings the
// announced mirrored keys in. A key absent from the store is never removed
// locally. Values are copied as they are, never converted.
//
// Both handlers run on the thread this object lives on (changes made on
// another thread arrive queued), so a pull's own writes to the preferences
// reach the local-change handler while `applyingRemote` is still set and are
// not sent back.

#include <QObject>
#include <QStringList>

#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/preferences/preferences.h"

class CloudPrefsSync : public QObject {
  Q_OBJECT

 public:
  // The name the notification had where nothing observed it either.
  static constexpr const char* kDidApplyRemoteChangeName = "CloudPrefsSync.didApplyRemoteChange";

  CloudPrefsSync(Preferences& defaults, CloudKeyValueStore& store, QObject* parent = nullptr);

  // Only the first call counts: a second one, even with other keys, is ignored.
  void start(const QStringList& keys);

  const QStringList& keys() const { return keys_; }

 signals:
  // Posted (queued) after values from the store were applied, even when every
  // value was already equal.
  void didApplyRemoteChange();

 private:
  void pull(const QStringList& keys);
  void push();
  void localChanged();
  void cloudChanged(const QStringList& changedKeys);

  QStringList keys_;
  Preferences& defaults_;
  CloudKeyValueStore& store_;
  bool applyingRemote_ = false;
  bool started_ = false;
};
