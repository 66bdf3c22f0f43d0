#include "platform/keychain/secret_service_keychain.h"

#include <dlfcn.h>

#include <QFile>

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
  std::call_once(loading_, [this] {
    // RTLD_LOCAL: the module's symbols stay its own.
    void* module = dlopen(QFile::encodeName(modulePath_).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      qWarning("Kelvara: le module du trousseau ne se charge pas (%s), trousseau indisponible", dlerror());
      return;
    }
    const auto create = reinterpret_cast<CreateKeychain>(dlsym(module, kCreateKeychain));
    if (!create) {
      qWarning("Kelvara: le module du trousseau %s n'a pas de trousseau, trousseau indisponible",
               qPrintable(modulePath_));
      dlclose(module);
      return;
    }
    keychain_.reset(create(static_cast<long long>(timeout_.count())));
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
