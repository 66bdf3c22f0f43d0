#pragma once
// The key-value store that the other installations of the user share: typed
// values under text keys, like the preferences, plus the news of changes
// made from outside the process.

#include "platform/preferences/value_store.h"

class CloudKeyValueStore : public ValueStore {
  Q_OBJECT

 public:
  using ValueStore::ValueStore;

  // Brings the store and its backing copy into step: changes made outside are
  // taken in (and announced by externalChange) and local changes are saved.
  // False when saving failed.
  virtual bool synchronize() = 0;

 signals:
  // Keys that were set or removed from outside the process. Never raised by
  // the process's own changes. An empty list means the store cannot tell
  // which keys changed: listeners should read again every key they follow.
  void externalChange(const QStringList& keys);
};
