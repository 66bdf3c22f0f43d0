/*
 * Follows a token through its life: read from the endpoint's answer, tested for renewal, written
 * as JSON and read back. Times are counted from one fixed instant, so no result depends on the
 * clock. Malformed input must throw a DecodingError in both readers.
 */
#include "rules/linear/linear_oauth_token.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTimeZone>

namespace {

const QDateTime kNow(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());

QJsonValue json(const char* text) { return Json::parse(QByteArray(text)); }

TEST(LinearOAuthToken, RenewedFromOneHundredTwentySecondsBeforeItsExpiry) {
  const struct {
    std::optional<qint64> secondsAhead;
    bool renewed;
  } cases[] = {{119, true}, {120, true}, {121, false}, {-5, true}, {std::nullopt, false}};
  // Covers both sides of the 120 s margin, a token that expired 5 s ago, and one without an
  // expiry, which is not due for renewal.
  for (const auto& c : cases) {
    LinearOAuthToken token{QStringLiteral("a"), std::nullopt, QStringLiteral("Bearer"), std::nullopt};
    if (c.secondsAhead) token.expiresAt = kNow.addSecs(*c.secondsAhead);
    // The -1 only labels the row without an expiry in a failure message.
    EXPECT_EQ(token.expiredOrNearlyExpired(kNow), c.renewed) << c.secondsAhead.value_or(-1);
  }
}

// The unknown "scope" member is ignored, and the half second of "expires_in" is kept.
TEST(LinearOAuthToken, ReadsTheTokenEndpointsAnswer) {
  const LinearOAuthToken full = LinearOAuthToken::fromTokenAnswer(
      json(
          R"({"access_token":"at","refresh_token":"rt","token_type":"bearer","expires_in":86399.5,"scope":"x"})"),
      kNow);
  EXPECT_EQ(full, (LinearOAuthToken{QStringLiteral("at"), QStringLiteral("rt"), QStringLiteral("bearer"),
                                    kNow.addMSecs(86399500)}));
  EXPECT_EQ(full.headerValue(), QStringLiteral("bearer at"));

  // A null refresh token reads as an absent one, and without a lifetime there is no expiry.
  const LinearOAuthToken bare =
      LinearOAuthToken::fromTokenAnswer(json(R"({"access_token":"at","refresh_token":null})"), kNow);
  EXPECT_EQ(bare,
            (LinearOAuthToken{QStringLiteral("at"), std::nullopt, QStringLiteral("Bearer"), std::nullopt}));
  EXPECT_EQ(bare.headerValue(), QStringLiteral("Bearer at"));

  // Refused in turn: no access token, one that is a number, an answer that is not an object, and a
  // lifetime sent as text.
  for (const char* refused : {R"({"token_type":"Bearer"})", R"({"access_token":7})", R"([])",
                              R"({"access_token":"at","expires_in":"3600"})"}) {
    EXPECT_THROW(LinearOAuthToken::fromTokenAnswer(json(refused), kNow), DecodingError) << refused;
  }
}

TEST(LinearOAuthToken, StoredAsJsonWithItsExpiryInSecondsSince2001) {
  // The expiry lies 1 min 30.250 s after the start of 2001, hence the 90.25 below.
  const LinearOAuthToken token{QStringLiteral("at"), QStringLiteral("rt"), QStringLiteral("Bearer"),
                               QDateTime(QDate(2001, 1, 1), QTime(0, 1, 30, 250), QTimeZone::utc())};
  EXPECT_EQ(Json::serialize(toJson(token)),
            QByteArray(R"({"accessToken":"at","expiresAt":90.25,"refreshToken":"rt","tokenType":"Bearer"})"));
  EXPECT_EQ(fromJson<LinearOAuthToken>(toJson(token)), token);

  const LinearOAuthToken bare{QStringLiteral("at"), std::nullopt, QStringLiteral("Bearer"), std::nullopt};
  // Absent members are left out when writing, whereas reading also accepts them as null, in any
  // order and beside unknown members.
  EXPECT_EQ(Json::serialize(toJson(bare)), QByteArray(R"({"accessToken":"at","tokenType":"Bearer"})"));
  EXPECT_EQ(fromJson<LinearOAuthToken>(json(
                R"({"tokenType":"Bearer","refreshToken":null,"expiresAt":null,"accessToken":"at","x":1})")),
            bare);
  // A stored token must name its type: the "Bearer" default belongs to the endpoint's answer
  // alone.
  for (const char* refused : {R"({"accessToken":"at"})", R"({"tokenType":"Bearer"})",
                              R"({"accessToken":"at","tokenType":"Bearer","expiresAt":"soon"})"}) {
    EXPECT_THROW(fromJson<LinearOAuthToken>(json(refused)), DecodingError) << refused;
  }
}

}  // namespace
