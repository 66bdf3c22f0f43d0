#pragma once
// The one place short secret texts live (backend keys, OAuth tokens, pending
// OAuth state): the desktop's secret store, one item per key under the app's
// service name. Failures show only in the results (absent, false); there is
// no fallback that would keep a secret anywhere else, and nothing of an item
// is logged.
//
// A call may wait on another process (the desktop's secret service): code on
// the interface thread makes it from a worker, never where it would freeze
// the screens.

#include <QString>
#include <optional>

class Keychain {
 public:
  static constexpr const char* kService = "com.vostrell.olvo.mac";

  virtual ~Keychain() = default;

  // The stored text, or absent: never written, removed, not valid UTF-8, or
  // the secret store is unavailable, locked or refused access.
  virtual std::optional<QString> string(const QString& key) = 0;
  // Stores the text (as UTF-8) under the key, replacing any earlier value;
  // true exactly when it is stored. An empty text is stored as an empty text.
  virtual bool set(const QString& value, const QString& key) = 0;
  // Removes the key's item if there is one; a missing item is no error.
  virtual void remove(const QString& key) = 0;
};
