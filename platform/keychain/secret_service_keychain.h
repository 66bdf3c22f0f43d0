#pragma once
// The keychain over the desktop's Secret Service (GNOME Keyring, KWallet)
// through libsecret's synchronous calls: one schema whose items carry the
// attributes "service" (always Keychain::kService) and "account" (the key,
// exactly as given; letter case counts), stored in the default collection.
// Holds no state: any thread may call it.

#include "platform/keychain/keychain.h"

class SecretServiceKeychain : public Keychain {
 public:
  std::optional<QString> string(const QString& key) override;
  bool set(const QString& value, const QString& key) override;
  void remove(const QString& key) override;
};
