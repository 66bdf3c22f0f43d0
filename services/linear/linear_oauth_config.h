#pragma once
// The settings of the local Linear OAuth flow: the client identifier (the
// preference, else the build's), the callback the browser comes back on, and
// the authorization page's address. There is no client secret: the flow
// proves itself with PKCE.

#include <QString>
#include <QUrl>

#include "platform/preferences/value_store.h"
#include "services/linear/linear_endpoints.h"

namespace LinearOAuthConfig {

inline constexpr char kClientIDKey[] = "linear.oauth.clientID";
inline constexpr char kRedirectURI[] = "kelvara://linear/oauth/callback";
inline constexpr char kScope[] = "read,write";

// The build option KELVARA_LINEAR_OAUTH_CLIENT_ID, trimmed: empty unless a
// packaging build names one.
QString builtInClientID();
// The preference trimmed of white space and line breaks when that leaves
// something, else `builtIn` trimmed the same way (maybe empty).
QString clientID(const ValueStore& preferences, const QString& builtIn = builtInClientID());
// Stores the text trimmed; a blank one removes the preference.
void setClientID(ValueStore& preferences, const QString& clientID);

// The authorization page of one attempt, with exactly these items in this
// order: response_type=code, client_id, redirect_uri, scope=read,write,
// state, code_challenge, code_challenge_method=S256, prompt=consent.
QUrl authorizationURL(const LinearEndpoints& endpoints, const QString& clientID, const QString& state,
                      const QString& challenge);

}  // namespace LinearOAuthConfig
