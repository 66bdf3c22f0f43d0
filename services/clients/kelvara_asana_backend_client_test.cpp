/*
 * Exercises the Asana client against canned backend answers: what decodes, where a bad answer is
 * said to fail, and what goes out on the wire. The fixture's tests share one connections path and
 * use the bed's own channel. The last two tests build their own bed, one to record the requests
 * handed to the transport and the other to make the account fail.
 */
#include "services/clients/kelvara_asana_backend_client.h"

#include <gtest/gtest.h>

#include "services/backend/backend_http_error.h"
#include "services/backend/openings_error.h"
#include "services/testing/recording_transport.h"
#include "services/testing/standin_test_bed.h"

namespace {

const QString kConnections = QStringLiteral("/api/asana/connections");
const QString kOAuthStart = QStringLiteral("/api/asana/oauth/start");

// The expected instants all end in Z, so the result doesn't depend on the zone of the machine
// running the test.
QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

// Sets the answer first and then runs the call to its end, so each status check is one line.
class AsanaClientTest : public ::testing::Test {
 protected:
  AsanaConnectionStatus status(const QByteArray& json) {
    bed.standin.answer("GET", kConnections, StandinAnswer::json(200, json));
    return finish(asana.connectionStatus());
  }
  // Returns the failure's text where status would let the exception through.
  QString statusFailure(const QByteArray& json) {
    bed.standin.answer("GET", kConnections, StandinAnswer::json(200, json));
    return failureText(asana.connectionStatus());
  }

  // Must stay above the client, whose initializer uses bed.channel: members are built in the order
  // of declaration and destroyed in reverse.
  StandinTestBed bed;
  KelvaraAsanaBackendClient asana{bed.channel};
};

TEST_F(AsanaClientTest, DecodesTheConnectionStatus) {
  // Both parts are optional, so an empty object equals a default status.
  EXPECT_EQ(status("{}"), AsanaConnectionStatus{});

  // A null connection reads as absent, the same as a missing one.
  const AsanaConnectionStatus unconfigured =
      status(R"({"connection":null,"config":{"configured":false,"missing":["A","B"]}})");
  EXPECT_FALSE(unconfigured.connection);
  ASSERT_TRUE(unconfigured.config);
  EXPECT_FALSE(unconfigured.config->configured);
  EXPECT_EQ(unconfigured.config->missing, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

  // The unknown key "extra" is ignored, and the label and date left out stay absent.
  const AsanaConnectionStatus bare = status(R"({"connection":{"id":"c1","extra":true}})");
  EXPECT_EQ(bare.connection, (AsanaConnection{QStringLiteral("c1"), std::nullopt, std::nullopt}));

  // The first two rows are the same half-hour: 08:30 at +01:00 is 07:30 UTC. The date alone has no
  // offset, and Paris is one hour ahead of UTC in early March, so its midnight falls at 23:00 UTC
  // the day before.
  const struct {
    const char* connectedAt;
    const char* expected;
  } dates[] = {
      {"2025-03-04T07:30:00.250Z", "2025-03-04T07:30:00.250Z"},
      {"2025-03-04T08:30:00+01:00", "2025-03-04T07:30:00Z"},
      {"2025-03-04", "2025-03-03T23:00:00Z"},  // midnight in the user's zone (Paris)
  };
  for (const auto& d : dates) {
    const QByteArray json = QByteArray(R"({"connection":{"id":"c1","accountLabel":"Ana","connectedAt":")") +
                            d.connectedAt + R"("}})";
    EXPECT_EQ(status(json).connection->connectedAt, utc(d.expected)) << d.connectedAt;
  }
}

// Each case strays in one place: a date given as a number or in another format, a required member
// left out, or a list item of the wrong type. The path must name that place, down to the index in
// config.missing[0].
TEST_F(AsanaClientTest, AStrayConnectionStatusFailsAtItsKeyPath) {
  const struct {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"connection":{"id":"c1","connectedAt":1741073400}})", "connection.connectedAt"},
      {R"({"connection":{"id":"c1","connectedAt":"04/03/2025"}})", "connection.connectedAt"},
      {R"({"connection":{"accountLabel":"Ana"}})", "connection.id"},
      {R"({"config":{"missing":[]}})", "config.configured"},
      {R"({"config":{"configured":true}})", "config.missing"},
      {R"({"config":{"configured":true,"missing":[1]}})", "config.missing[0]"},
  };
  for (const auto& c : cases) {
    bed.standin.answer("GET", kConnections, StandinAnswer::json(200, QByteArray(c.json)));
    try {
      finish(asana.connectionStatus());
      // Without this, an answer that wrongly decodes would pass, since the path is checked only in
      // the catch.
      ADD_FAILURE() << c.json;
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.path, QString::fromLatin1(c.path)) << c.json;
    }
  }
  // The message quotes the rejected text, which the path alone wouldn't show.
  EXPECT_TRUE(statusFailure(R"({"connection":{"id":"c1","connectedAt":"04/03/2025"}})")
                  .contains(QStringLiteral("Invalid integration date: 04/03/2025")));
}

// The body isn't decoded at all: nothing, an array and plain text all count as success.
TEST_F(AsanaClientTest, DisconnectIgnoresAnySuccessfulBody) {
  for (const StandinAnswer& answer :
       {StandinAnswer::empty(204), StandinAnswer::json(200, QByteArray("[1,{}]")),
        StandinAnswer::text(200, "not json", "text/plain")}) {
    bed.standin.answer("DELETE", kConnections, answer);
    // An empty failure text means that the call succeeded.
    EXPECT_EQ(failureText(asana.disconnect()), QString());
  }
  // The status still counts: a 404 fails with the backend's message.
  bed.standin.answer("DELETE", kConnections,
                     StandinAnswer::json(404, QByteArray(R"({"error":"nothing linked"})")));
  EXPECT_EQ(failureText(asana.disconnect()), QStringLiteral("nothing linked (404)"));
}

TEST_F(AsanaClientTest, BeginOAuthReturnsTheAuthorizationPageItself) {
  const struct {
    StandinAnswer answer;
    const char* url;      // success
    const char* failure;  // else: the text, or the key path of a decoding failure
  } cases[] = {
      {StandinAnswer::json(200,
                           QByteArray(R"({"authorizationUrl":"https://app.asana.example/oauth?state=x"})")),
       "https://app.asana.example/oauth?state=x", nullptr},
      {StandinAnswer::json(200, QByteArray(R"({"authorizationUrl":"http://127.0.0.1:9/oauth"})")),
       "http://127.0.0.1:9/oauth", nullptr},
      {StandinAnswer::json(500, QByteArray(R"({"error":"boom"})")), nullptr, "boom (500)"},
      {StandinAnswer::json(200, QByteArray(R"({"authorizationUrl":"http://app.asana.example/oauth"})")),
       nullptr, "authorizationUrl"},
      {StandinAnswer::json(200, QByteArray(R"j({"authorizationUrl":"javascript:alert(1)"})j")), nullptr,
       "authorizationUrl"},
      {StandinAnswer::json(200, QByteArray(R"({"url":"https://app.asana.example/"})")), nullptr,
       "authorizationUrl"},
  };
  for (const auto& c : cases) {
    bed.standin.answer("POST", kOAuthStart, c.answer);
    try {
      const QUrl url = finish(asana.beginOAuth());
      // When a case should have failed, its url is null and the placeholder text is compared
      // instead. It matches no URL, so an unwanted success is reported here.
      EXPECT_EQ(url.toString(), QString::fromLatin1(c.url ? c.url : "(failure expected)"));
    } catch (const DecodingError& e) {
      // The same placeholder idea in reverse: an unwanted failure never equals "(success
      // expected)".
      EXPECT_EQ(e.path, QString::fromLatin1(c.failure ? c.failure : "(success expected)"));
    } catch (const BackendHttpError& e) {
      EXPECT_EQ(e.description(), QString::fromLatin1(c.failure ? c.failure : "(success expected)"));
    }
  }
}

TEST(AsanaClient, EachRequestCarriesTheBearerKeyOnlyAndA20SecondTimeOut) {
  StandinTestBed bed;
  RecordingTransport transport;
  BackendChannel channel(bed.account, transport, bed.clock);
  const KelvaraAsanaBackendClient asana(channel);
  bed.standin.answer("POST", kOAuthStart,
                     StandinAnswer::json(200, QByteArray(R"({"authorizationUrl":"https://a.example/"})")));
  bed.standin.answer("GET", kConnections, StandinAnswer::json(200, QByteArray("{}")));
  bed.standin.answer("DELETE", kConnections, StandinAnswer::empty(204));
  finish(asana.beginOAuth());
  finish(asana.connectionStatus());
  finish(asana.disconnect());

  const QList<std::pair<QByteArray, QString>> expected = {
      {"POST", kOAuthStart}, {"GET", kConnections}, {"DELETE", kConnections}};
  // Stops the test on a wrong count, because the loop below indexes three entries.
  ASSERT_EQ(bed.standin.log().size(), 3);
  for (int i = 0; i < 3; ++i) {
    const StandinRequest& request = bed.standin.log().at(i);
    EXPECT_EQ(request.method, expected.at(i).first);
    EXPECT_EQ(request.path, expected.at(i).second);
    EXPECT_EQ(request.header("authorization"), QByteArray("Bearer ") + StandinTestBed::kKey);
    // None of the three requests has a body, the POST included, so no content type may be
    // announced.
    EXPECT_FALSE(request.header("content-type"));
    EXPECT_TRUE(request.body.isEmpty());
    // The value of BackendTimeout::standard, which a request keeps when it names no other.
    EXPECT_EQ(transport.sent.at(i).timeout, std::chrono::seconds(20));
    // The authorization header arrives although this list is empty: the key travels apart from the
    // ordinary headers.
    EXPECT_TRUE(transport.sent.at(i).headers.isEmpty());
  }
  // The account is asked once per request; no answer of it is reused for the next.
  EXPECT_EQ(bed.account.calls(), 3);
}

TEST(AsanaClient, AnAccountFailureSendsNothing) {
  StandinTestBed bed;
  bed.account.setFailure(std::make_exception_ptr(OpeningsError(OpeningsErr::notConfigured)));
  // The temporary client lives until the end of the full expression, so the task must finish
  // inside failureText and not be kept for later. The text is the generic one, carried unchanged
  // from the account.
  EXPECT_EQ(failureText(KelvaraAsanaBackendClient(bed.channel).connectionStatus()),
            QStringLiteral("Backend Kelvara non configuré."));
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

}  // namespace
