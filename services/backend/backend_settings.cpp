/*
 * Resolves the backend's root and sign-up value, each from its override first and the build's
 * default second. These two lookups hand back text without judging it: usableRoot and
 * isSignupSecretShape do that separately, so a caller must run them before relying on a value.
 */
#include "services/backend/backend_settings.h"

#include <QRegularExpression>

#include "rules/core/loc.h"
#include "services/backend/backend_build_settings.h"
#include "services/http/http_address.h"

BackendSettings BackendSettings::fromBuild() {
  return {QStringLiteral(KELVARA_BACKEND_ROOT), QStringLiteral(KELVARA_BACKEND_SIGNUP_SECRET)};
}

QString BackendSettings::baseURL(const Preferences& preferences) const {
  return preferences.stringValue(QLatin1String(kBaseURLPreference)).value_or(defaultRoot);
}

QString BackendSettings::signupSecret(Keychain& keychain) const {
  return keychain.string(QLatin1String(kSignupSecretItem)).value_or(defaultSignupSecret);
}

std::optional<QUrl> BackendSettings::usableRoot(const QString& baseURL) {
  bool blank = true;
  for (QChar c : baseURL) {
    if (c != u' ' && c != u'\t') blank = false;
  }
  // An empty text never enters the loop, so it counts as blank too.
  if (blank) return std::nullopt;
  // Strict parsing refuses a malformed text, where Qt's default mode would try to repair it.
  const QUrl root(baseURL, QUrl::StrictMode);
  if (!HttpAddress::isAllowed(root)) return std::nullopt;
  return root;
}

bool BackendSettings::isSignupSecretShape(const QString& value) {
  // Compiled on the first call and shared by later ones.
  static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
  return hex.match(value).hasMatch();
}

QString BackendSettings::requiredLine() { return Loc::text("Nécessite un serveur Kelvara — voir le README"); }
