#pragma once
// The keychain in memory, for tests; can play a missing secret store.

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include "platform/keychain/keychain.h"

class MemoryKeychain : public Keychain {
 public:
  std::optional<QString> string(const QString& key) override;
  bool set(const QString& value, const QString& key) override;
  void remove(const QString& key) override;

  // While unavailable, reads give absent, writes false, removals nothing.
  void setAvailable(bool available);
  QHash<QString, QString> items() const;
  // A slow secret service: while held, a read of `key` waits until released
  // (so only reads made off the test's thread may meet it).
  void holdReads(const QString& key);
  void releaseReads();

 private:
  mutable QMutex mutex_;
  bool available_ = true;
  QHash<QString, QString> items_;
  QSet<QString> held_;
  QWaitCondition released_;
};
