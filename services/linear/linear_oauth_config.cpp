/*
 * Settles which client identifier the OAuth flow uses and builds the address of the authorization
 * page from it. Text is trimmed both when stored and when read, so a blank preference and a
 * missing one lead to the same fallback.
 */
#include "services/linear/linear_oauth_config.h"

#include <QUrlQuery>

#include "rules/core/text.h"
#include "services/linear/linear_build_settings.h"

namespace LinearOAuthConfig {

QString builtInClientID() {
  return Text::trimWhitespaceAndNewlines(QString::fromUtf8(KELVARA_LINEAR_OAUTH_CLIENT_ID));
}

QString clientID(const ValueStore& preferences, const QString& builtIn) {
  // Trimming again on reading covers a value that was not written through setClientID: a stored "
  // \t\n" becomes empty and gives way to the build's identifier.
  const QString stored = Text::trimWhitespaceAndNewlines(
      preferences.stringValue(QString::fromLatin1(kClientIDKey)).value_or(QString()));
  return stored.isEmpty() ? Text::trimWhitespaceAndNewlines(builtIn) : stored;
}

void setClientID(ValueStore& preferences, const QString& clientID) {
  const QString trimmed = Text::trimWhitespaceAndNewlines(clientID);
  if (trimmed.isEmpty()) {
    preferences.remove(QString::fromLatin1(kClientIDKey));
  } else {
    preferences.set(QString::fromLatin1(kClientIDKey), trimmed);
  }
}

QUrl authorizationURL(const LinearEndpoints& endpoints, const QString& clientID, const QString& state,
                      const QString& challenge) {
  QUrlQuery query;
  // The challenge must already be the S256 form of the verifier that the code exchange sends
  // later; here it is passed on as given.
  query.setQueryItems({{QStringLiteral("response_type"), QStringLiteral("code")},
                       {QStringLiteral("client_id"), clientID},
                       {QStringLiteral("redirect_uri"), QString::fromLatin1(kRedirectURI)},
                       {QStringLiteral("scope"), QString::fromLatin1(kScope)},
                       {QStringLiteral("state"), state},
                       {QStringLiteral("code_challenge"), challenge},
                       {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
                       {QStringLiteral("prompt"), QStringLiteral("consent")}});
  // Works on a copy, so the endpoints keep their address; setQuery() replaces a query that address
  // may already have.
  QUrl url = endpoints.authorize;
  url.setQuery(query);
  return url;
}

}  // namespace LinearOAuthConfig
