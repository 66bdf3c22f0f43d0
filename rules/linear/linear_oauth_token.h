#pragma once
// The Linear OAuth token of the local flow, as the keyring keeps it: compact
// JSON {"accessToken", "refreshToken"?, "tokenType", "expiresAt"?}, the
// expiry in seconds since 2001-01-01 UTC. Readers take the members in any
// order and a null for an optional one.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct LinearOAuthToken {
  // Renewed this long before its expiry.
  static constexpr qint64 kRenewalMarginSeconds = 120;

  QString accessToken;
  std::optional<QString> refreshToken;  // absent when the endpoint sent none
  QString tokenType;                    // the scheme word of the header
  std::optional<QDateTime> expiresAt;   // UTC; absent when no lifetime was sent

  bool operator==(const LinearOAuthToken&) const = default;

  // False without an expiry; true when it is 120 s away or less.
  bool expiredOrNearlyExpired(const QDateTime& now) const;
  // "<tokenType> <accessToken>": the whole "authorization" header value.
  QString headerValue() const;

  // The token endpoint's answer {"access_token", "refresh_token"?,
  // "token_type"?, "expires_in"?}: the type "Bearer" when none is sent, the
  // lifetime counted from `receivedAt`.
  static LinearOAuthToken fromTokenAnswer(const QJsonValue& answer, const QDateTime& receivedAt);
};

QJsonValue toJson(const LinearOAuthToken& token);
template <>
LinearOAuthToken fromJson<LinearOAuthToken>(const QJsonValue& value, const QString& path);
