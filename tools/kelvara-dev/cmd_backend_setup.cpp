// backend-setup --url URL --signup HEX
// Points the app at a backend (the loopback stand-in, say): writes the
// preference "openings.baseURL" and keeps the sign-up value in the secret
// store as "openings.signupSecret". Prints {"baseURL": URL, "signupSecret":
// "stored"}; the value itself is never printed.
#include <QJsonObject>

#include "platform/keychain/secret_service_keychain.h"
#include "platform/paths/xdg_app_folders.h"
#include "platform/preferences/json_file_preferences.h"
#include "services/backend/backend_settings.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

int run(Invocation& call) {
  const QString url = call.option(QStringLiteral("url"));
  const QString signup = call.option(QStringLiteral("signup")).toLower();
  if (!BackendSettings::usableRoot(url)) {
    throw UsageError(QStringLiteral("--url: \"%1\" is not an https URL (or http to this machine)").arg(url));
  }
  if (!BackendSettings::isSignupSecretShape(signup)) {
    throw UsageError(QStringLiteral("--signup: 64 hexadecimal characters expected"));
  }

  SecretServiceKeychain keychain;
  if (!keychain.set(signup, QString::fromLatin1(BackendSettings::kSignupSecretItem))) {
    throw std::runtime_error("the secret store did not keep the sign-up value");
  }
  XdgAppFolders folders;
  JsonFilePreferences preferences(folders);
  QString writeProblem;
  QObject::connect(&preferences, &ValueStore::writeFailed,
                   [&writeProblem](const QString& message) { writeProblem = message; });
  preferences.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), url);
  if (!writeProblem.isEmpty()) throw std::runtime_error(writeProblem.toStdString());

  call.printJson(QJsonObject{{QStringLiteral("baseURL"), url},
                             {QStringLiteral("signupSecret"), QStringLiteral("stored")}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("backend-setup", "backend-setup --url URL --signup HEX", run)

}  // namespace kelvara_dev
