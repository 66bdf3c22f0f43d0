#pragma once
// What a Linear store test needs: Linear's GraphQL and token endpoints on a
// loopback stand-in, a backend whose answers the test sets, a keyring that
// can refuse chosen items, preferences, a clock that moves only when told,
// the URL opener that records, a fixed draw, and every log line written
// meanwhile (which must never hold a secret).

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <memory>

#include "platform/clock/manual_clock.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/testing/log_capture.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/json.h"
#include "services/backend/backend_http_error.h"
#include "services/http/fake_public_web_fetch.h"
#include "services/linear/linear_auth_store.h"
#include "services/linear/testing/fake_linear_backend.h"
#include "services/testing/standin_test_bed.h"

// A keyring whose writes of the named items fail, as a locked or missing
// secret store's would.
class RefusingKeychain : public MemoryKeychain {
 public:
  bool set(const QString& value, const QString& key) override {
    if (refused.contains(key)) return false;
    return MemoryKeychain::set(value, key);
  }
  QSet<QString> refused;
};

struct LinearStoreTestBed {
  static constexpr const char* kGraphQLPath = "/graphql";
  static constexpr const char* kTokenPath = "/oauth/token";

  LinearStoreTestBed() {
    standin.listen();
    endpoints.graphQL = at(kGraphQLPath);
    endpoints.token = at(kTokenPath);
    endpoints.authorize = QUrl(QStringLiteral("https://linear.example/oauth/authorize"));
  }

  QUrl at(const char* path) const {
    QUrl url = standin.root();
    url.setPath(QString::fromLatin1(path));
    return url;
  }

  // Bytes 0, 1, 2... from one draw to the next: the first verifier encodes
  // 0 to 31, the first state 32 to 55.
  static LinearOAuthPKCE::Draw countingDraw() {
    auto next = std::make_shared<int>(0);
    return [next](qsizetype count) {
      QByteArray bytes;
      for (qsizetype i = 0; i < count; ++i) bytes.append(char((*next)++ & 0xff));
      return bytes;
    };
  }

  LinearAuthStore& make(PublicWebFetch* fetch = nullptr, QString builtInClientID = QString()) {
    graphQL = std::make_unique<LinearGraphQLClient>(transport, clock, endpoints);
    store = std::make_unique<LinearAuthStore>(LinearAuthStore::Services{
        preferences, keychain, clock, opener, transport, *graphQL, backend, fetch ? *fetch : pictures,
        endpoints, countingDraw(), std::move(builtInClientID), SecretCalls::Run::inPlace});
    return *store;
  }

  // A stored OAuth token that expires `secondsAhead` from now (none: never).
  void storeToken(const QString& access, std::optional<QString> refresh, std::optional<qint64> secondsAhead) {
    LinearOAuthToken token{access, std::move(refresh), QStringLiteral("Bearer"), std::nullopt};
    if (secondsAhead) token.expiresAt = clock.now().addSecs(*secondsAhead);
    keychain.set(QString::fromUtf8(Json::serialize(toJson(token))),
                 QString::fromLatin1(LinearAuthStore::kTokenItem));
  }
  std::optional<LinearOAuthToken> storedToken() {
    const std::optional<QString> text = keychain.string(QString::fromLatin1(LinearAuthStore::kTokenItem));
    if (!text) return std::nullopt;
    return fromJson<LinearOAuthToken>(Json::parse(text->toUtf8()));
  }

  void answerToken(const QJsonObject& answer, int status = 200) {
    standin.answer("POST", QString::fromLatin1(kTokenPath), StandinAnswer::json(status, answer));
  }
  void answerGraphQL(const char* operation, const QJsonObject& data) {
    standin.answerOperation(QString::fromLatin1(kGraphQLPath), QString::fromLatin1(operation),
                            StandinAnswer::json(200, QJsonObject{{QStringLiteral("data"), data}}));
  }
  // The check of a pasted key: Linear takes it, for the viewer "me".
  void answerViewer() {
    const QJsonObject viewer{{QStringLiteral("id"), QStringLiteral("me")},
                             {QStringLiteral("name"), QStringLiteral("Élodie")}};
    answerGraphQL("KelvaraLinearViewer", QJsonObject{{QStringLiteral("viewer"), viewer}});
  }
  // One refresh on the GraphQL route: the viewer "me" in one team whose open
  // issues are `ids`, all the viewer's.
  void answerIssues(const QStringList& ids) {
    const QJsonObject teams{
        {QStringLiteral("nodes"), QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("t1")}}}}};
    answerGraphQL("KelvaraLinearIssueTeams",
                  QJsonObject{{QStringLiteral("viewer"),
                               QJsonObject{{QStringLiteral("id"), QStringLiteral("me")},
                                           {QStringLiteral("name"), QStringLiteral("Élodie")},
                                           {QStringLiteral("organization"),
                                            QJsonObject{{QStringLiteral("teams"), teams}}}}}});
    QJsonArray nodes;
    for (const QString& id : ids) {
      nodes.append(QJsonObject{
          {QStringLiteral("id"), id},
          {QStringLiteral("identifier"), QStringLiteral("ENG-") + id},
          {QStringLiteral("title"), QStringLiteral("Ticket ") + id},
          {QStringLiteral("assignee"), QJsonObject{{QStringLiteral("id"), QStringLiteral("me")}}}});
    }
    answerGraphQL(
        "KelvaraLinearTeamOpenIssues",
        QJsonObject{{QStringLiteral("team"), QJsonObject{{QStringLiteral("issues"),
                                                          QJsonObject{{QStringLiteral("nodes"), nodes}}}}}});
  }

  // What reached the stand-in on a path.
  QList<StandinRequest> received(const char* path) const {
    QList<StandinRequest> found;
    for (const StandinRequest& request : standin.log()) {
      if (request.path == QString::fromLatin1(path)) found.append(request);
    }
    return found;
  }
  // The GraphQL operations the stand-in received, in order.
  QStringList operations() const {
    QStringList names;
    for (const StandinRequest& request : received(kGraphQLPath))
      names.append(BackendStandin::operationName(request.body));
    return names;
  }
  // The "authorization" headers of the GraphQL requests, in order.
  QList<QByteArray> graphQLAuthorizations() const {
    QList<QByteArray> headers;
    for (const StandinRequest& request : received(kGraphQLPath))
      headers.append(request.header("authorization").value_or(QByteArray("(none)")));
    return headers;
  }

  LogCapture logs;
  BackendStandin standin;
  RecordingTransport transport;
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  MemoryPreferences preferences;
  RefusingKeychain keychain;
  RecordingUrlOpener opener;
  FakeLinearBackend backend;
  FakePublicWebFetch pictures;
  LinearEndpoints endpoints;
  std::unique_ptr<LinearGraphQLClient> graphQL;
  std::unique_ptr<LinearAuthStore> store;
};

// A Linear issue as the lists hold it.
inline LinearIssue linearIssue(const QString& id, std::optional<QString> stateType = std::nullopt) {
  LinearIssue issue;
  issue.id = id;
  issue.identifier = QStringLiteral("ENG-") + id;
  issue.title = QStringLiteral("Ticket ") + id;
  issue.stateType = std::move(stateType);
  return issue;
}

inline QStringList idsOf(const QList<LinearIssue>& issues) {
  QStringList ids;
  for (const LinearIssue& issue : issues) ids.append(issue.id);
  return ids;
}
