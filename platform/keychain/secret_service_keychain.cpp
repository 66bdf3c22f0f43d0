/*
 * Forwards each keychain call to an implementation that a separately loaded module creates at the
 * first call, through loaded(). The load is tried once per object: when it fails, keychain_ stays
 * null and later calls give absent, false or nothing without another attempt.
 */
#include "platform/keychain/secret_service_keychain.h"

#include "platform/module/platform_module.h"

// Written by the build beside this library (platform/CMakeLists.txt).
const char* kelvaraSecretServiceModulePath();

namespace {

// The module's one entry point (libsecret_keychain.cpp).
using CreateKeychain = Keychain* (*)(long long timeoutMs);
constexpr char kCreateKeychain[] = "kelvaraCreateSecretServiceKeychain";

}  // namespace

SecretServiceKeychain::SecretServiceKeychain(std::chrono::milliseconds timeout, QString modulePath)
    : timeout_(timeout), modulePath_(std::move(modulePath)) {}

// The module itself stays loaded: GLib keeps types and threads of its own.
SecretServiceKeychain::~SecretServiceKeychain() = default;

QString SecretServiceKeychain::defaultModulePath() { return QString::fromUtf8(kelvaraSecretServiceModulePath()); }

Keychain* SecretServiceKeychain::loaded() {
  // Threads that arrive together wait here for the one load, so keychain_ is written once and then
  // read without a lock.
  std::call_once(loading_, [this] {
    const PlatformModule::Opened module = PlatformModule::open(modulePath_, kCreateKeychain);
    if (!module.openError.isEmpty()) {
      qWarning("Kelvara: le module du trousseau ne se charge pas (%s), trousseau indisponible",
               qPrintable(module.openError));
    } else if (!module.entry) {
      qWarning("Kelvara: le module du trousseau %s n'a pas de trousseau, trousseau indisponible",
               qPrintable(modulePath_));
    } else {
      // The compiler cannot check this cast: a signature that differs from the module's function
      // would be undefined behaviour. keychain_ owns what the call returns.
      keychain_.reset(reinterpret_cast<CreateKeychain>(module.entry)(static_cast<long long>(timeout_.count())));
    }
  });
  return keychain_.get();
}

std::optional<QString> SecretServiceKeychain::string(const QString& key) {
  Keychain* keychain = loaded();
  return keychain ? keychain->string(key) : std::nullopt;
}

bool SecretServiceKeychain::set(const QString& value, const QString& key) {
  Keychain* keychain = loaded();
  return keychain && keychain->set(value, key);
}

void SecretServiceKeychain::remove(const QString& key) {
  if (Keychain* keychain = loaded()) keychain->remove(key);
}
