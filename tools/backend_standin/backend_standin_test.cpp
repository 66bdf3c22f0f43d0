#include "tools/backend_standin/backend_standin.h"

#include <gtest/gtest.h>

#include <QCoroNetworkReply>
#include <QCoroTask>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "rules/core/json.h"
#include "tools/backend_standin/standin_script.h"
#include "tools/backend_standin/standin_update_feed.h"

namespace {

struct Reply {
  int status = 0;
  QByteArray body;
  QByteArray location;
};

// A plain client of its own: the stand-in sits below the app's transport.
class StandinClient {
 public:
  explicit StandinClient(const BackendStandin& standin) : root_(standin.root()) {}

  // `target`: a path, maybe with a query, already percent-encoded.
  Reply send(const QByteArray& method, const QString& target, const QByteArray& body = {},
             int timeoutMs = 5000) {
    return QCoro::waitFor(sendTask(method, target, body, timeoutMs));
  }

  QCoro::Task<Reply> sendTask(QByteArray method, QString target, QByteArray body, int timeoutMs) {
    QNetworkRequest request(root_.resolved(QUrl(target)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    if (!body.isEmpty())
      request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QNetworkReply* reply = body.isEmpty() ? manager_.sendCustomRequest(request, method)
                                          : manager_.sendCustomRequest(request, method, body);
    co_await reply;
    reply->deleteLater();
    co_return Reply{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                    reply->rawHeader("location")};
  }

 private:
  QUrl root_;
  QNetworkAccessManager manager_;
};

QByteArray graphql(const char* query) {
  return QJsonDocument(QJsonObject{{QStringLiteral("query"), QString::fromLatin1(query)},
                                   {QStringLiteral("variables"), QJsonObject()}})
      .toJson(QJsonDocument::Compact);
}

TEST(BackendStandin, AnswersGraphqlOperationsByNameEachQueueInOrder) {
  BackendStandin standin;
  ASSERT_TRUE(standin.listen());
  const QString path = QStringLiteral("/graphql");
  standin.answerOperation(path, QStringLiteral("Viewer"),
                          StandinAnswer::json(200, QByteArray("\"viewer 1\"")));
  standin.answerOperation(path, QStringLiteral("Viewer"),
                          StandinAnswer::json(200, QByteArray("\"viewer 2\"")));
  standin.answerOperation(path, QStringLiteral("IssueUpdate"),
                          StandinAnswer::json(200, QByteArray("\"update 1\"")));
  standin.answerOperation(path, QStringLiteral("IssueUpdate"),
                          StandinAnswer::json(200, QByteArray("\"update 2\"")));
  standin.answer("POST", path, StandinAnswer::json(200, QByteArray("\"standing\"")));

  StandinClient client(standin);
  const QByteArray viewer = graphql("query Viewer {\n  viewer { id }\n}");
  const QByteArray update =
      graphql("  mutation IssueUpdate($id: String!) {\n issueUpdate(id: $id) { success }\n}");
  EXPECT_EQ(client.send("POST", path, update).body, QByteArray("\"update 1\""));
  EXPECT_EQ(client.send("POST", path, viewer).body, QByteArray("\"viewer 1\""));
  EXPECT_EQ(client.send("POST", path, viewer).body, QByteArray("\"viewer 2\""));
  EXPECT_EQ(client.send("POST", path, update).body, QByteArray("\"update 2\""));
  EXPECT_EQ(client.send("POST", path, viewer).status, 404);  // its queue is spent
  EXPECT_EQ(client.send("POST", path, graphql("query Other { x }")).body, QByteArray("\"standing\""));
  EXPECT_EQ(client.send("GET", QStringLiteral("/nowhere")).status, 404);
  EXPECT_EQ(standin.log().size(), 7);

  EXPECT_EQ(BackendStandin::operationName(graphql("{ viewer { id } }")), QString());
  EXPECT_EQ(BackendStandin::operationName(graphql("query\n Viewer { x }")), QString());
  EXPECT_EQ(BackendStandin::operationName("not json"), QString());
}

TEST(BackendStandin, LogsEachRequestAsSentAndAnswersLateOrNever) {
  BackendStandin standin;
  ASSERT_TRUE(standin.listen());
  standin.answer("PATCH", QStringLiteral("/api/items/a%2Fb"),
                 StandinAnswer::json(200, QByteArray("{}")).late(std::chrono::milliseconds(30)));
  standin.answer("GET", QStringLiteral("/stall"), StandinAnswer::none());
  StandinClient client(standin);

  const Reply late =
      client.send("PATCH", QStringLiteral("/api/items/a%2Fb?x=1%202"), QByteArray("{\"a\":1}"));
  EXPECT_EQ(late.status, 200);
  ASSERT_EQ(standin.log().size(), 1);
  const StandinRequest& logged = standin.log().first();
  EXPECT_EQ(logged.method, QByteArray("PATCH"));
  EXPECT_EQ(logged.path, QStringLiteral("/api/items/a%2Fb"));
  EXPECT_EQ(logged.query, QStringLiteral("x=1%202"));
  EXPECT_EQ(logged.body, QByteArray("{\"a\":1}"));
  EXPECT_EQ(logged.header("content-type"), QByteArray("application/json"));

  // The missing answer: the client's own time-out ends the wait.
  EXPECT_EQ(client.send("GET", QStringLiteral("/stall"), {}, 100).status, 0);
  EXPECT_EQ(standin.log().size(), 2);
}

TEST(BackendStandin, AStarSegmentStandsForAnyOneSegmentAfterTheExactPaths) {
  BackendStandin standin;
  ASSERT_TRUE(standin.listen());
  standin.answer("POST", QStringLiteral("/api/items/*/close"),
                 StandinAnswer::json(200, QByteArray("\"any\"")));
  standin.answer("POST", QStringLiteral("/api/items/*/*"), StandinAnswer::json(200, QByteArray("\"later\"")));
  standin.answer("POST", QStringLiteral("/api/items/7/close"),
                 StandinAnswer::json(200, QByteArray("\"seven\"")));
  StandinClient client(standin);
  const struct {
    const char* method;
    const char* target;
    int status;
    const char* body;
  } cases[] = {
      {"POST", "/api/items/7/close", 200, "\"seven\""}, {"POST", "/api/items/a%2Fb/close", 200, "\"any\""},
      {"POST", "/api/items/8/open", 200, "\"later\""},  {"POST", "/api/items//close", 404, nullptr},
      {"POST", "/api/items/1/2/close", 404, nullptr},   {"GET", "/api/items/8/close", 404, nullptr},
  };
  for (const auto& c : cases) {
    const Reply reply = client.send(c.method, QString::fromLatin1(c.target));
    EXPECT_EQ(reply.status, c.status) << c.target;
    if (c.body) {
      EXPECT_EQ(reply.body, QByteArray(c.body)) << c.target;
    }
  }
}

TEST(BackendStandin, MasksKeysAndSignupValuesInItsPrintedLog) {
  StandinRequest request{"POST",
                         QStringLiteral("/api/register"),
                         QStringLiteral("a=1"),
                         {{"authorization", "Bearer key-77"}, {"x-signup-secret", "ab12"}, {"accept", "*/*"}},
                         {}};
  const QString line = request.maskedLine();
  EXPECT_EQ(line, QStringLiteral(
                      "POST /api/register?a=1 | authorization: **** | x-signup-secret: **** | accept: */*"));
}

TEST(BackendStandin, MasksOAuthCodesVerifiersAndTokensInItsPrintedLog) {
  const QByteArray form = "application/x-www-form-urlencoded";
  const struct {
    const char* what;
    QString query;
    QByteArray type;
    QByteArray body;
    const char* line;
  } cases[] = {
      {"a code exchange",
       {},
       form,
       "grant_type=authorization_code&code=c0de-77&redirect_uri=kelvara%3A%2F%2Flinear&client_id=app&"
       "code_verifier=v3r1f13r",
       "POST /t | content-type: application/x-www-form-urlencoded | body: grant_type=authorization_code&"
       "code=****&redirect_uri=kelvara%3A%2F%2Flinear&client_id=app&code_verifier=****"},
      {"a refresh",
       {},
       form + "; charset=utf-8",
       "grant_type=refresh_token&refresh%5Ftoken=r3fr3sh&client_secret=s3cr3t",
       "POST /t | content-type: application/x-www-form-urlencoded; charset=utf-8 | body: "
       "grant_type=refresh_token&refresh%5Ftoken=****&client_secret=****"},
      {"an authorization page's query",
       QStringLiteral("client_id=app&state=st4t3&code_challenge=ch&code=c0de-77"),
       {},
       {},
       "POST /t?client_id=app&state=****&code_challenge=ch&code=****"},
      {"a JSON body",
       {},
       "application/json",
       R"({"name":"Ana","tokens":[{"accessToken":"a77"}],"apiKey":"k77"})",
       R"(POST /t | content-type: application/json | body: {"apiKey":"****","name":"Ana","tokens":[{"accessToken":"****"}]})"},
      {"a JSON body without a secret, as sent",
       {},
       "application/json",
       R"({"query":"query Viewer { viewer { id } }", "variables":{}})",
       R"(POST /t | content-type: application/json | body: {"query":"query Viewer { viewer { id } }", "variables":{}})"},
  };
  for (const auto& c : cases) {
    StandinRequest request{"POST", QStringLiteral("/t"), c.query, {}, c.body};
    if (!c.type.isEmpty()) request.headers.append({"content-type", c.type});
    EXPECT_EQ(request.maskedLine(), QString::fromUtf8(c.line)) << c.what;
  }
}

TEST(StandinScript, LoadsRoutesAndOperationsWithTheRootFilledIn) {
  BackendStandin standin;
  ASSERT_TRUE(standin.listen());
  StandinScript::load(R"({
    "routes": [
      {"method": "post", "path": "/api/asana/oauth/start", "json": {"authorizationUrl": "{root}/oauth/asana"}},
      {"method": "GET", "path": "/oauth/asana", "status": 302, "headers": {"Location": "kelvara://asana/backend/callback?connected=1"}},
      {"method": "GET", "path": "/page", "body": "<p>", "headers": {"content-type": "text/html"}}
    ],
    "operations": [{"path": "/graphql", "name": "Viewer", "answers": [{"json": {"data": 1}}, {"status": 500}]}]
  })",
                      standin);
  StandinClient client(standin);
  const Reply start = client.send("POST", QStringLiteral("/api/asana/oauth/start"));
  EXPECT_EQ(QJsonDocument::fromJson(start.body).object().value(QLatin1String("authorizationUrl")).toString(),
            standin.root().toString() + QStringLiteral("/oauth/asana"));
  const Reply page = client.send("GET", QStringLiteral("/oauth/asana"));
  EXPECT_EQ(page.status, 302);
  EXPECT_EQ(page.location, QByteArray("kelvara://asana/backend/callback?connected=1"));
  EXPECT_EQ(client.send("GET", QStringLiteral("/page")).body, QByteArray("<p>"));
  EXPECT_EQ(client.send("POST", QStringLiteral("/graphql"), graphql("query Viewer { x }")).body,
            QByteArray("{\"data\":1}"));
  EXPECT_EQ(client.send("POST", QStringLiteral("/graphql"), graphql("query Viewer { x }")).status, 500);

  try {
    StandinScript::load(R"({"routes": [{"method": "GET"}]})", standin);
    ADD_FAILURE() << "a route without a path loaded";
  } catch (const DecodingError& e) {
    EXPECT_EQ(e.path, QStringLiteral("routes[0].path"));
  }
}

TEST(StandinScript, ARouteMayChangeLaterAnswersOnceItIsAnswered) {
  BackendStandin standin;
  ASSERT_TRUE(standin.listen());
  StandinScript::load(R"({"routes": [
    {"method": "GET", "path": "/api/link", "json": {"linked": false}},
    {"method": "GET", "path": "/oauth/*", "status": 302, "headers": {"location": "kelvara://x"},
     "then": [{"method": "GET", "path": "/api/link", "json": {"linked": true}}]},
    {"method": "DELETE", "path": "/api/link", "status": 204,
     "then": [{"method": "GET", "path": "/api/link", "json": {"linked": false}}]}
  ]})",
                      standin);
  StandinClient client(standin);
  const auto linked = [&client] {
    return QJsonDocument::fromJson(client.send("GET", QStringLiteral("/api/link")).body)
        .object()
        .value(QLatin1String("linked"))
        .toBool();
  };
  EXPECT_FALSE(linked());
  EXPECT_EQ(client.send("GET", QStringLiteral("/oauth/page")).location, QByteArray("kelvara://x"));
  EXPECT_TRUE(linked());
  EXPECT_TRUE(linked());
  EXPECT_EQ(client.send("DELETE", QStringLiteral("/api/link")).status, 204);
  EXPECT_FALSE(linked());

  try {
    StandinScript::load(R"({"routes": [{"method": "GET", "path": "/x", "then": [{"path": "/y"}]}]})",
                        standin);
    ADD_FAILURE() << "a change without a method loaded";
  } catch (const DecodingError& e) {
    EXPECT_EQ(e.path, QStringLiteral("routes[0].then[0].method"));
  }
}

TEST(StandinScript, Base64BodiesAreSentAsTheirBytes) {
  BackendStandin standin;
  ASSERT_TRUE(standin.listen());
  StandinScript::load(R"({"routes": [{"method": "GET", "path": "/tiles/*/*/*", "base64": "iVBORw0KGgo=",
                           "headers": {"content-type": "image/png"}}]})",
                      standin);
  StandinClient client(standin);
  EXPECT_EQ(client.send("GET", QStringLiteral("/tiles/15/16600/11274.png")).body,
            QByteArray("\x89PNG\r\n\x1a\n"));
  try {
    StandinScript::load(R"({"routes": [{"method": "GET", "path": "/x", "base64": "not base64!"}]})", standin);
    ADD_FAILURE() << "a body that is not base64 loaded";
  } catch (const DecodingError& e) {
    EXPECT_EQ(e.path, QStringLiteral("routes[0].base64"));
  }
}

TEST(StandinScript, TheDefaultScriptAnswersRegistrationAndTheConnections) {
  BackendStandin standin;
  ASSERT_TRUE(standin.listen());
  StandinScript::load(StandinScript::defaultScript(), standin);
  StandinClient client(standin);
  const QJsonObject registered =
      QJsonDocument::fromJson(client.send("POST", QStringLiteral("/api/register")).body).object();
  EXPECT_TRUE(registered.value(QLatin1String("apiKey")).isString());
  for (const char* key : {"asana", "google-calendar", "microsoft", "notion", "linear"}) {
    const QString base = QStringLiteral("/api/%1/").arg(QString::fromLatin1(key));
    EXPECT_EQ(client.send("GET", base + QStringLiteral("connections")).status, 200) << key;
    const QJsonObject start =
        QJsonDocument::fromJson(client.send("POST", base + QStringLiteral("oauth/start")).body).object();
    const QUrl page(start.value(QLatin1String("authorizationUrl")).toString());
    EXPECT_EQ(
        client.send("GET", page.path()).location,
        QStringLiteral("kelvara://%1/backend/callback?connected=1").arg(QString::fromLatin1(key)).toUtf8());
  }
}

TEST(StandinScript, TheDefaultScriptAnswersLinearsTokenEndpointAndPictures) {
  BackendStandin standin;
  ASSERT_TRUE(standin.listen());
  StandinScript::load(StandinScript::defaultScript(), standin);
  StandinClient client(standin);
  const QJsonObject token =
      QJsonDocument::fromJson(client.send("POST", QStringLiteral("/oauth/token"), "grant_type=x").body)
          .object();
  EXPECT_TRUE(token.value(QLatin1String("access_token")).isString());
  EXPECT_TRUE(token.value(QLatin1String("refresh_token")).isString());
  const Reply picture = client.send("GET", QStringLiteral("/linear/pictures/standin.png"));
  EXPECT_EQ(picture.status, 200);
  EXPECT_TRUE(picture.body.startsWith("\x89PNG"));
  EXPECT_EQ(client.send("GET", QStringLiteral("/linear/pictures/unchanged")).status, 304);
  EXPECT_EQ(client.send("GET", QStringLiteral("/linear/pictures/missing")).status, 404);
  const Reply moved = client.send("GET", QStringLiteral("/linear/pictures/moved"));
  EXPECT_EQ(moved.status, 302);
  EXPECT_EQ(moved.location, standin.root().toString().toUtf8() + "/linear/pictures/standin.png");
}

TEST(StandinUpdateFeed, ServesTheAppcastAndEachReleasesFile) {
  BackendStandin standin;
  ASSERT_TRUE(standin.listen());
  StandinRelease release{QStringLiteral("1.5"), QByteArray("archive"), QByteArray(64, '\x01'), 9000,
                         QStringLiteral("<b>Plus</b> & mieux")};
  StandinUpdateFeed::serve(standin, QStringLiteral("/appcast.xml"), {release});
  StandinClient client(standin);
  const QByteArray feed = client.send("GET", QStringLiteral("/appcast.xml")).body;
  EXPECT_TRUE(feed.contains("<description>&lt;b&gt;Plus&lt;/b&gt; &amp; mieux</description>"));
  EXPECT_TRUE(
      feed.contains("url=\"" + standin.root().toEncoded() + "/updates/Kelvara-1.5.tar.gz\" length=\"9000\""));
  EXPECT_TRUE(feed.contains("kelvara:version=\"1.5\" kelvara:build=\"1\" kelvara:sha256=\"" +
                            QCryptographicHash::hash("archive", QCryptographicHash::Sha256).toHex() +
                            "\" kelvara:edSignature=\"" + QByteArray(64, '\x01').toBase64()));
  EXPECT_EQ(client.send("GET", release.path()).body, QByteArray("archive"));
}

}  // namespace
