/*
 * Builds a token from the endpoint's answer and carries it to and from its stored JSON. The two
 * forms differ: the answer has snake_case names and a lifetime relative to its arrival, the stored
 * one camelCase names and an absolute expiry. Each therefore has its own reader, and toJson pairs
 * with fromJson only.
 */
#include "rules/linear/linear_oauth_token.h"

#include <algorithm>
#include <cmath>

#include "rules/core/instant.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

bool LinearOAuthToken::expiredOrNearlyExpired(const QDateTime& now) const {
  // The bound is inclusive: an expiry exactly 120 s ahead already counts as near.
  return expiresAt && *expiresAt <= now.addSecs(kRenewalMarginSeconds);
}

QString LinearOAuthToken::headerValue() const { return tokenType + u' ' + accessToken; }

LinearOAuthToken LinearOAuthToken::fromTokenAnswer(const QJsonValue& answer, const QDateTime& receivedAt) {
  const Json::Reader r(answer, QString());
  LinearOAuthToken token;
  token.accessToken = r.string(key("access_token"));
  token.refreshToken = r.optString(key("refresh_token"));
  // A type that was sent keeps its spelling, so "bearer" goes into the header in lower case.
  token.tokenType = r.optString(key("token_type")).value_or(key("Bearer"));
  if (const std::optional<double> lifetime = r.optNumber(key("expires_in"))) {
    // Bounded to a few thousand years either way, far inside the dates' range.
    constexpr double kLimit = 1e11;
    // Clamping comes before the conversion to an integer, which a huge double would overflow.
    // Fractions survive as milliseconds: 86399.5 s adds 86399500 ms.
    token.expiresAt =
        receivedAt.addMSecs(qint64(std::llround(std::clamp(*lifetime, -kLimit, kLimit) * 1000)));
  }
  return token;
}

QJsonValue toJson(const LinearOAuthToken& token) {
  return Json::Writer()
      .set(key("accessToken"), token.accessToken)
      .setOptional(key("refreshToken"), token.refreshToken, [](const QString& s) { return QJsonValue(s); })
      .set(key("tokenType"), token.tokenType)
      .setOptional(key("expiresAt"), token.expiresAt,
                   [](const QDateTime& at) { return Json::encodeInstant(Instant::fromDateTime(at)); })
      .object();
}

template <>
LinearOAuthToken fromJson<LinearOAuthToken>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // The values are positional and must follow the order of the struct's members. Unlike in the
  // endpoint's answer, a missing tokenType is an error here.
  return {r.string(key("accessToken")), r.optString(key("refreshToken")), r.string(key("tokenType")),
          r.optDecode(key("expiresAt"), [](const QJsonValue& v, const QString& p) {
            return Json::decodeInstant(v, p).toDateTime();
          })};
}
