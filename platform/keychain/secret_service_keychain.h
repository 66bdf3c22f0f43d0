#pragma once
// The keychain over the desktop's Secret Service (GNOME Keyring, KWallet)
// through libsecret's synchronous calls: one schema whose items carry the
// attributes "service" (always Keychain::kService) and "account" (the key,
// exactly as given; letter case counts), stored in the default collection.
// Holds no state: any thread may call it.
//
// Each call waits at most `timeout` for the service: a service that never
// answers would otherwise hold the caller for the bus's 25 s. A call cut
// short gives what an unavailable store gives (absent, false) and is logged
// without anything of the item. The calls still wait that long: callers on
// the interface thread make them from a worker.

#include <chrono>

#include "platform/keychain/keychain.h"

class SecretServiceKeychain : public Keychain {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

  explicit SecretServiceKeychain(std::chrono::milliseconds timeout = kDefaultTimeout) : timeout_(timeout) {}

  std::optional<QString> string(const QString& key) override;
  bool set(const QString& value, const QString& key) override;
  void remove(const QString& key) override;

 private:
  std::chrono::milliseconds timeout_;
};
