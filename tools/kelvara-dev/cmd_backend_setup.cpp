// backend-setup --url URL [--signup-file FILE]
// Points the app at a backend (the loopback stand-in, say): writes the
// preference "openings.baseURL" and keeps the sign-up value in the secret
// store as "openings.signupSecret". The value is read from FILE, else from
// standard input, never from the command line, where every process of the
// machine can read it and the shell keeps it in its history. Prints
// {"baseURL": URL, "signupSecret": "stored"}; the value itself is never
// printed.
#include <QFile>
#include <QJsonObject>

#include "platform/keychain/secret_service_keychain.h"
#include "platform/paths/xdg_app_folders.h"
#include "platform/preferences/json_file_preferences.h"
#include "services/backend/backend_settings.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// More than any sign-up value with its line end: a longer input is not one.
constexpr qint64 kLongestInput = 4096;

QString signupValue(const Invocation& call) {
  if (call.options.contains(QStringLiteral("signup"))) {
    throw UsageError(QStringLiteral(
        "--signup is not taken: give the sign-up value on standard input or in --signup-file FILE"));
  }
  QByteArray input;
  if (const auto path = call.optionalOption(QStringLiteral("signup-file"))) {
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
      throw UsageError(QStringLiteral("--signup-file: cannot read %1").arg(*path));
    input = file.read(kLongestInput + 1);
  } else {
    input = call.readStdinBytes().left(kLongestInput + 1);
  }
  if (input.size() > kLongestInput) input.clear();
  return QString::fromUtf8(input).trimmed().toLower();
}

int runBackendSetup(Invocation& call) {
  const QString url = call.option(QStringLiteral("url"));
  if (!BackendSettings::usableRoot(url)) {
    throw UsageError(QStringLiteral("--url: \"%1\" is not an https URL (or http to this machine)").arg(url));
  }
  const QString signup = signupValue(call);
  if (!BackendSettings::isSignupSecretShape(signup)) {
    throw UsageError(QStringLiteral("the sign-up value: 64 hexadecimal characters expected"));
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

KELVARA_DEV_COMMAND("backend-setup",
                    "backend-setup --url URL [--signup-file FILE] (sign-up value on stdin without it)",
                    runBackendSetup)

}  // namespace kelvara_dev
