#include "services/pipeline/kelvara_integration_pipeline_client.h"

#include <gtest/gtest.h>

#include "platform/clock/manual_clock.h"
#include "platform/preferences/memory_preferences.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/testing/expected_request.h"
#include "tools/backend_standin/standin_script.h"

namespace {

const QString kPipeline = QStringLiteral("/api/integrations/pipeline");

// A well-formed answer with one calendar item, less the top-level keys named in `drop`: without
// "summary" it is still valid JSON but can no longer be decoded.
QJsonObject answer(QStringList drop = {}) {
  QJsonObject out = json(R"({
    "providers": [{"id": "google-calendar", "label": "Google Calendar", "kind": "calendar", "connected": true}],
    "items": [{"id": "g1", "provider": "google-calendar", "providerItemId": "ev1", "kind": "calendar",
               "title": "Standup", "status": "scheduled", "priority": 0, "labels": [], "sourceLabel": "Work",
               "automationScore": 0, "placements": ["calendar.grid"], "startsAt": "2025-03-04T10:00:00+01:00",
               "rpg": {"realm": "r", "sprite": "s", "threat": "t", "xp": 5, "gold": 1}, "actions": []}],
    "errors": [],
    "summary": {"total": 1, "open": 1, "dueSoon": 0, "overdue": 0, "highThreat": 0},
    "syncedAt": "2025-03-04T08:00:00Z"})")
                        .toObject();
  for (const QString& key : drop) out.remove(key);
  return out;
}

IntegrationPipelineAction action(std::optional<QString> method, std::optional<QString> href) {
  return {QStringLiteral("complete"), std::move(method), std::move(href), QStringLiteral("Fait")};
}

class PipelineClientTest : public ::testing::Test {
 protected:
  // Declared before the client, which keeps a reference to the bed's channel: members are built in
  // this order and destroyed in reverse.
  StandinTestBed bed;
  KelvaraIntegrationPipelineClient client{bed.channel};
};

TEST_F(PipelineClientTest, TheQueryHoldsOnlyWhatHasAValue) {
  bed.standin.answer("GET", kPipeline, StandinAnswer::json(200, answer()));
  // An empty workspace counts as no value, as the second case shows with QString(). The comma
  // between providers stays as it is, but a workspace's own characters are escaped: "w 1&x"
  // becomes w%201%26x, or its "&" would start another item.
  const struct {
    bool force;
    QStringList providers;
    std::optional<QString> workspaceID;
    const char* query;
  } cases[] = {
      {false, {}, std::nullopt, ""},
      {true,
       {QStringLiteral("linear"), QStringLiteral("todoist")},
       QString(),
       "force=1&providers=linear,todoist"},
      {true, {}, QStringLiteral("w 1&x"), "force=1&workspaceId=w%201%26x"},
      {false, {QStringLiteral("notion")}, std::nullopt, "providers=notion"},
  };
  for (const auto& c : cases) {
    const IntegrationPipelineResponse read = finish(client.pipeline(c.force, c.providers, c.workspaceID));
    expectLastRequest(bed, {"GET", kPipeline, QString::fromLatin1(c.query), std::nullopt});
    EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(25));
    EXPECT_EQ(bed.transport.sent.last().maxBodyBytes, 64 * 1024 * 1024);
    ASSERT_EQ(read.items.size(), 1);
    EXPECT_EQ(read.items.first().startsAt, utc("2025-03-04T09:00:00Z"));
  }
}

TEST_F(PipelineClientTest, AFailedReadSaysWhyAndTheStoreShowsIt) {
  // The body's "error" text is used when there is one, with the status in brackets; the HTML page
  // has none and falls back to a general message.
  const struct {
    StandinAnswer answer;
    const char* failure;
  } cases[] = {
      {StandinAnswer::json(401, QByteArray(R"({"error":"Unauthorized"})")), "Unauthorized (401)"},
      {StandinAnswer::text(500, "<html>", "text/html"), "Backend Kelvara HTTP 500 (500)"},
  };
  for (const auto& c : cases) {
    bed.standin.answer("GET", kPipeline, c.answer);
    EXPECT_EQ(failureText(client.pipeline(false, {}, std::nullopt)), QString::fromLatin1(c.failure));
  }
  // A 200 alone is not success: the missing key makes decoding fail, and the error carries its
  // path.
  bed.standin.answer("GET", kPipeline, StandinAnswer::json(200, answer({QStringLiteral("summary")})));
  EXPECT_EQ(decodingPath(client.pipeline(false, {}, std::nullopt)), QStringLiteral("summary"));

  ManualClock clock{utc("2025-03-04T09:00:00Z"), QTimeZone("Europe/Paris")};
  MemoryPreferences preferences;
  IntegrationPipelineStore store(client, clock, preferences);
  bed.standin.answer("GET", kPipeline, StandinAnswer::json(401, QByteArray(R"({"error":"Unauthorized"})")));
  finish(store.refresh(true));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Pipeline\u00A0: Unauthorized (401)"));
  bed.standin.answer("GET", kPipeline, StandinAnswer::json(200, answer()));
  finish(store.refresh(true));
  EXPECT_EQ(store.statusLine(), QStringLiteral("1 quête externe normalisée."));
}

TEST(PipelineActionURL, PathsStayOnTheBackendAndWholeAddressesMustBeSafe) {
  const QUrl root(QStringLiteral("https://b.example/base"));
  const struct {
    const char* href;
    const char* url;  // nullptr: refused
  } cases[] = {
      {"/api/a", "https://b.example/api/a"},
      {"api/a", "https://b.example/api/a"},
      {"api/a//", "https://b.example/api/a"},
      {"//api/a", "https://api/a"},
      {"", "https://b.example/"},
      {"api/items/7/complete?x=1", "https://b.example/api/items/7/complete?x=1"},
      {"https://other.example/x", "https://other.example/x"},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
      {"file:///etc/passwd", nullptr},
      {"ftp://b.example/x", nullptr},
      {"http://b.example/x", nullptr},
      {"kelvara://linear/x", nullptr},
      {"javascript:alert(1)", nullptr},
      {"api/a b", nullptr},
  };
  for (const auto& c : cases) {
    const auto url = KelvaraIntegrationPipelineClient::actionURL(QString::fromUtf8(c.href), root);
    // A refused href gives a null QString, which compares equal to the empty text expected for
    // nullptr; no accepted case expects an empty text, so the two cannot be confused.
    EXPECT_EQ(url ? url->toString() : QString(), QString::fromLatin1(c.url ? c.url : "")) << c.href;
  }
}

TEST_F(PipelineClientTest, AnActionIsSentOnlyWhenSafeAndTheKeyOnlyToTheBackend) {
  const QString path = QStringLiteral("/api/items/g1/complete");
  bed.standin.answer("POST", path, StandinAnswer::empty(204));
  finish(client.perform(action(QStringLiteral("POST"), QStringLiteral("api/items/g1/complete/"))));
  expectLastRequest(bed, {"POST", path, QString(), std::nullopt});
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(25));

  BackendStandin other;
  ASSERT_TRUE(other.listen());
  other.answer("DELETE", QStringLiteral("/x"), StandinAnswer::empty(200));
  finish(client.perform(action(QStringLiteral("DELETE"), other.root().toString() + QStringLiteral("/x"))));
  ASSERT_EQ(other.log().size(), 1);
  EXPECT_FALSE(other.log().first().header("authorization")) << "another origin gets no key";

  bed.standin.answer("POST", path,
                     StandinAnswer::redirect(307, other.root().toString() + QStringLiteral("/x")));
  EXPECT_EQ(failureText(client.perform(action(QStringLiteral("POST"), path))),
            QStringLiteral("Backend Kelvara HTTP 307 (307)"));
  EXPECT_EQ(other.log().size(), 1) << "no redirect is followed";

  bed.standin.answer("POST", path, StandinAnswer::json(422, QByteArray(R"({"error":"done_state_missing"})")));
  EXPECT_EQ(failureText(client.perform(action(QStringLiteral("POST"), path))),
            QStringLiteral("done_state_missing (422)"));

  bed.standin.clearLog();
  const qsizetype sent = bed.transport.sent.size();
  const int accountReads = bed.account.calls();
  // The first five fail on a missing href or on the method, before the account is read. The last
  // two have a valid method, so their href is looked at, which costs one account read each: hence
  // accountReads + 2 below.
  const IntegrationPipelineAction refused[] = {
      action(QStringLiteral("POST"), std::nullopt),
      action(std::nullopt, path),
      action(QStringLiteral("GET X"), path),
      action(QString(), path),
      action(QStringLiteral("POST\r\nX-Evil: 1"), path),
      action(QStringLiteral("POST"), QStringLiteral("file:///etc/passwd")),
      action(QStringLiteral("POST"), QStringLiteral("ftp://127.0.0.1/x")),
  };
  for (const IntegrationPipelineAction& a : refused) {
    EXPECT_EQ(failureText(client.perform(a)), QStringLiteral("Action pipeline sans endpoint"))
        << a.method.value_or(QStringLiteral("-")).toStdString() << " "
        << a.href.value_or(QStringLiteral("-")).toStdString();
  }
  EXPECT_EQ(bed.transport.sent.size(), sent) << "nothing sent";
  EXPECT_TRUE(bed.standin.log().isEmpty());
  EXPECT_EQ(bed.account.calls(), accountReads + 2) << "only the two hrefs were resolved against the root";
}

// The outcome of the call is dropped on purpose, since failureText runs the task to its end
// whether or not it fails. The single log entry shows that the lower-case method was sent, not
// refused beforehand.
TEST_F(PipelineClientTest, TheMethodGoesOutAsWritten) {
  // The stand-in only knows the usual methods: what matters is what was built and sent.
  failureText(client.perform(action(QStringLiteral("post"), QStringLiteral("/api/a"))));
  ASSERT_FALSE(bed.transport.sent.isEmpty());
  EXPECT_EQ(bed.transport.sent.last().method, QByteArray("post"));
  EXPECT_EQ(bed.standin.log().size(), 1);
}

TEST_F(PipelineClientTest, TheDefaultScriptAnswersThePipelineAndEveryActionInIt) {
  StandinScript::load(StandinScript::defaultScript(), bed.standin);
  const IntegrationPipelineResponse read = finish(client.pipeline(true, {}, std::nullopt));
  ASSERT_EQ(read.items.size(), 2);
  EXPECT_TRUE(read.items.first().asCalendarDayEvent(bed.clock.timeZone()));
  for (const IntegrationPipelineItem& item : read.items) {
    for (const IntegrationPipelineAction& a : item.actions)
      EXPECT_EQ(failureText(client.perform(a)), QString());
  }
  // One read, plus one request for each of the two actions that the items carry between them.
  EXPECT_EQ(bed.standin.log().size(), 3);
}

}  // namespace
