#pragma once
// The keychain in memory, for tests; can play a missing secret store.

#include <QHash>
#include <QMutex>

#include "platform/keychain/keychain.h"

class MemoryKeychain : public Keychain {
 public:
  std::optional<QString> string(const QString& key) override;
  bool set(const QString& value, const QString& key) override;
  void remove(const QString& key) override;

  // While unavailable, reads give absent, writes false, removals nothing.
  void setAvailable(bool available);
  QHash<QString, QString> items() const;

 private:
  mutable QMutex mutex_;
  bool available_ = true;
  QHash<QString, QString> items_;
};
