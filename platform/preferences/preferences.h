#pragma once
// The user's preferences: typed values under the dotted keys the features
// use ("appearance.mode", "timeTravel.zones"...).

#include "platform/preferences/value_store.h"

class Preferences : public ValueStore {
  Q_OBJECT

 public:
  using ValueStore::ValueStore;

 signals:
  // Emitted synchronously by every set or remove that changes a value, on the
  // thread that made the change, after the value is in place; and for each
  // key another program changed in the preferences' file, once the new value
  // is in place.
  void changed(const QString& key);
};
