#pragma once
// The keychain over the desktop's Secret Service (GNOME Keyring, KWallet)
// through libsecret's synchronous calls: one schema whose items carry the
// attributes "service" (always Keychain::kService) and "account" (the key,
// exactly as given; letter case counts), stored in the default collection.
// Any thread may call it.
//
// Each call waits at most `timeout` for the service: a service that never
// answers would otherwise hold the caller for the bus's 25 s. A call cut
// short gives what an unavailable store gives (absent, false) and is logged
// without anything of the item. The calls still wait that long: callers on
// the interface thread make them from a worker.
//
// The calls through libsecret live in a module of their own
// (LibsecretKeychain), loaded at the first call. A module that cannot be
// loaded leaves the store unavailable (absent, false), logged once.

#include <QString>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/keychain/keychain.h"

class SecretServiceKeychain : public Keychain {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

  // The module built with the app, unless a path is given.
  explicit SecretServiceKeychain(std::chrono::milliseconds timeout = kDefaultTimeout,
                                 QString modulePath = defaultModulePath());
  ~SecretServiceKeychain() override;

  std::optional<QString> string(const QString& key) override;
  bool set(const QString& value, const QString& key) override;
  void remove(const QString& key) override;

  static QString defaultModulePath();

 private:
  // The module's keychain, or none when the module does not load.
  Keychain* loaded();

  std::chrono::milliseconds timeout_;
  QString modulePath_;
  std::once_flag loading_;
  std::unique_ptr<Keychain> keychain_;
};
