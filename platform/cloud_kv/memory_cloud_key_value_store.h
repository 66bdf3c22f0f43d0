#pragma once
// The shared key-value store in memory, for tests: keeps a log of what the
// process did to it and lets a test play the part of the other side.

#include <QMutex>
#include <QVariantMap>

#include "platform/cloud_kv/cloud_key_value_store.h"

class MemoryCloudKeyValueStore : public CloudKeyValueStore {
  Q_OBJECT

 public:
  using CloudKeyValueStore::CloudKeyValueStore;

  std::optional<QVariant> value(const QString& key) const override;
  bool set(const QString& key, const QVariant& value) override;
  void remove(const QString& key) override;
  QStringList keys() const override;
  bool synchronize() override;

  // "set <key>", "remove <key>" and "synchronize", in call order. Sets of an
  // unchanged value are logged too: the log shows what the caller asked for.
  QStringList log() const;
  void clearLog();

  // The other side: change a value without logging or signalling, then
  // announce the change (an empty list for "unknown keys").
  void putFromOutside(const QString& key, const QVariant& value);
  void removeFromOutside(const QString& key);
  void announceExternalChange(const QStringList& keys) { emit externalChange(keys); }

 private:
  mutable QMutex mutex_;
  QVariantMap values_;
  QStringList log_;
};
