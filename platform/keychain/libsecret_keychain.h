#pragma once
// The keychain through libsecret's synchronous calls, built into a module of
// its own (kelvara_secret_service) that SecretServiceKeychain loads at its
// first call: libsecret and the GIO beneath it are eight libraries that a
// start which reads no secret would otherwise load and bind before main.
// What it stores and how it waits: see secret_service_keychain.h.

#include <chrono>

#include "platform/keychain/keychain.h"

class LibsecretKeychain final : public Keychain {
 public:
  explicit LibsecretKeychain(std::chrono::milliseconds timeout) : timeout_(timeout) {}

  std::optional<QString> string(const QString& key) override;
  bool set(const QString& value, const QString& key) override;
  void remove(const QString& key) override;

 private:
  std::chrono::milliseconds timeout_;
};
