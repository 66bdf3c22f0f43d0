#include "services/linear/linear_token_endpoint.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include "services/linear/linear_oauth_error.h"
#include "services/testing/standin_test_bed.h"

namespace {

const QString kPath = QStringLiteral("/oauth/token");

class LinearTokenEndpointTest : public ::testing::Test {
 protected:
  // The token endpoint on a stand-in that listens from now on.
  static LinearEndpoints onStandin(BackendStandin& standin) {
    standin.listen();
    LinearEndpoints endpoints;
    endpoints.token = standin.root();
    endpoints.token.setPath(kPath);
    return endpoints;
  }
  void answer(StandinAnswer answer) { standin.answer("POST", kPath, std::move(answer)); }
  void answer(const char* json, int status = 200) { answer(StandinAnswer::json(status, QByteArray(json))); }

  BackendStandin standin;
  RecordingTransport transport;
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  LinearEndpoints endpoints = onStandin(standin);
  LinearTokenEndpoint tokens{transport, clock, endpoints};
};

TEST_F(LinearTokenEndpointTest, ExchangesTheCodeWithAFormInKeyOrderAndNoCredentialHeader) {
  answer(R"({"access_token":"at","refresh_token":"rt","token_type":"Bearer","expires_in":3600})");
  const LinearOAuthToken token = finish(
      LinearTokenEndpoint(transport, clock, endpoints)
          .exchangeAuthorizationCode(QStringLiteral("client 1"), QStringLiteral("c+d"), QStringLiteral("v")));
  // The clock has not moved, so the expiry is exact: 09:00 UTC plus 3600 s is 10:00 UTC.
  EXPECT_EQ(token, (LinearOAuthToken{QStringLiteral("at"), QStringLiteral("rt"), QStringLiteral("Bearer"),
                                     clock.now().addSecs(3600)}));
  // An ASSERT, because first() on an empty log would be invalid.
  ASSERT_EQ(standin.log().size(), 1);
  const StandinRequest& sent = standin.log().first();
  EXPECT_EQ(sent.method, QByteArray("POST"));
  // The space becomes %20 and the plus %2B; a bare plus in a form reads as a space and would spoil
  // the code. The slashes of the callback stay as they are.
  EXPECT_EQ(sent.body,
            QByteArray("client_id=client%201&code=c%2Bd&code_verifier=v&grant_type=authorization_code&"
                       "redirect_uri=kelvara%3A//linear/oauth/callback"));
  EXPECT_EQ(sent.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
  EXPECT_FALSE(sent.header("authorization"));
  ASSERT_EQ(transport.sent.size(), 1);
  EXPECT_EQ(transport.sent.first().timeout, std::chrono::seconds(20));
  EXPECT_TRUE(transport.sent.first().secrets.isEmpty());
  EXPECT_FALSE(transport.sent.first().followRedirects);
}

TEST_F(LinearTokenEndpointTest, RenewsWithTheRefreshTokenAndKeepsOnlyWhatTheAnswerHolds) {
  answer(R"({"access_token":"at2"})");
  const LinearOAuthToken token =
      finish(tokens.refreshOAuthToken(QStringLiteral("cid"), QStringLiteral("rt1")));
  // The old "rt1" is not carried over. A missing token type turns into "Bearer", and a missing
  // lifetime leaves the token without an expiry.
  EXPECT_EQ(token,
            (LinearOAuthToken{QStringLiteral("at2"), std::nullopt, QStringLiteral("Bearer"), std::nullopt}));
  EXPECT_EQ(token.headerValue(), QStringLiteral("Bearer at2"));
  EXPECT_EQ(standin.log().first().body,
            QByteArray("client_id=cid&grant_type=refresh_token&refresh_token=rt1"));
}

TEST_F(LinearTokenEndpointTest, AcceptsEvery2xxAndRefusesTheRestByStatusAlone) {
  answer(R"({"access_token":"at"})", 201);
  EXPECT_EQ(finish(tokens.refreshOAuthToken(QStringLiteral("c"), QStringLiteral("r"))).accessToken,
            QStringLiteral("at"));
  // The 401 case carries an access token to show that the status is judged before the body. The
  // last case is accepted by its status and fails only in decoding, so its text names the missing
  // field.
  const struct {
    StandinAnswer answer;
    QString failure;
  } cases[] = {
      {StandinAnswer::json(401, QByteArray(R"({"error":"invalid_grant","access_token":"x"})")),
       QStringLiteral("OAuth HTTP 401")},
      {StandinAnswer::json(400, QByteArray(R"({"error":"invalid_request"})")),
       QStringLiteral("OAuth HTTP 400")},
      {StandinAnswer::redirect(302, standin.root()), QStringLiteral("OAuth HTTP 302")},
      {StandinAnswer::json(200, QByteArray(R"({"token_type":"Bearer"})")), QStringLiteral("access_token: ")},
  };
  for (const auto& c : cases) {
    answer(c.answer);
    // Only the start of the text is compared, which leaves the rest of the decoding message free
    // to change.
    EXPECT_TRUE(
        failureText(tokens.refreshOAuthToken(QStringLiteral("c"), QStringLiteral("r"))).startsWith(c.failure))
        << c.failure.toStdString();
  }
  answer(R"({})", 401);
  // failureText() compares text alone; this block also pins the exception's type and its status.
  // ADD_FAILURE() is reached only if nothing was thrown.
  try {
    finish(tokens.refreshOAuthToken(QStringLiteral("c"), QStringLiteral("r")));
    ADD_FAILURE();
  } catch (const LinearOAuthError& e) {
    EXPECT_EQ(e.status(), 401);
  }
}

}  // namespace
