/*
 * Checks the Notion status read from the query it sends to the record it decodes. The fixture
 * serves a JSON answer on the connections path, runs the client and hands back the decoded status,
 * which the tests compare member by member. Bad answers are judged by the JSON path at which
 * decoding stops.
 */
#include "services/clients/kelvara_notion_backend_client.h"

#include <gtest/gtest.h>

#include "services/testing/expected_request.h"

namespace {

const QString kConnections = QStringLiteral("/api/notion/connections");

class NotionClientTest : public ::testing::Test {
 protected:
  // Registers the answer before starting the read, then runs the task to its end. The answer
  // belongs to method and path alone, so the same one serves with or without the query.
  NotionConnectionStatus status(const QByteArray& answer, bool includeDiagnostics = true) {
    bed.standin.answer("GET", kConnections, StandinAnswer::json(200, answer));
    return finish(notion.connectionStatus(includeDiagnostics));
  }

  StandinTestBed bed;
  KelvaraNotionBackendClient notion{bed.channel};
};

TEST_F(NotionClientTest, DiagnosticsAreAskedForOnlyWhenWanted) {
  // An empty object is a valid status: all three parts are optional and stay unset, even when
  // diagnostics were asked for.
  EXPECT_EQ(status("{}", false), NotionConnectionStatus{});
  expectLastRequest(bed, {"GET", kConnections, QString(), std::nullopt});
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(20));
  EXPECT_EQ(status("{}", true), NotionConnectionStatus{});
  expectLastRequest(bed, {"GET", kConnections, QStringLiteral("diagnostics=1"), std::nullopt});
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(20));
}

TEST_F(NotionClientTest, DecodesTheWorkspaceTheConfigurationAndTheDataSources) {
  // The second data source has a null "url" and no counts, so null and absent are both seen to
  // decode as unset.
  const NotionConnectionStatus full = status(R"({
      "connection": {"id": "n1", "workspaceName": "Maison", "connectedAt": "2025-03-04T09:30:00Z"},
      "config": {"configured": true, "missing": [], "apiVersion": "2022-06-28"},
      "diagnostics": {"tasks": [{"id": "t1"}], "searchedPageCount": 12, "dataSourcePageCount": 7,
                      "syncedAt": "2025-03-04",
                      "dataSources": [{"id": "d1", "title": "Tâches", "url": "https://www.notion.so/d1",
                                       "pageCount": 7, "taskCount": 3},
                                      {"id": "d2", "title": "Idées", "url": null}]}})");
  EXPECT_EQ(full.connection, (NotionConnection{QStringLiteral("n1"), QStringLiteral("Maison"), std::nullopt,
                                               utc("2025-03-04T09:30:00Z")}));
  EXPECT_EQ(full.config, (NotionConfigStatus{true, {}, QStringLiteral("2022-06-28")}));
  ASSERT_TRUE(full.diagnostics);
  EXPECT_EQ(full.diagnostics->tasks, (QList<NotionDiagnosticTask>{{QStringLiteral("t1")}}));
  EXPECT_EQ(full.diagnostics->dataSources,
            (QList<NotionDiagnosticDataSource>{
                {QStringLiteral("d1"), QStringLiteral("Tâches"),
                 QUrl(QStringLiteral("https://www.notion.so/d1")), 7, 3},
                {QStringLiteral("d2"), QStringLiteral("Idées"), std::nullopt, std::nullopt, std::nullopt}}));
  EXPECT_EQ(full.diagnostics->searchedPageCount, 12);
  EXPECT_EQ(full.diagnostics->dataSourcePageCount, 7);
  // A date without a time is midnight in the channel's time zone: 2025-03-04 at one hour ahead of
  // UTC is 23:00Z on the day before.
  EXPECT_EQ(full.diagnostics->syncedAt, utc("2025-03-03T23:00:00Z"));

  // Missing "tasks" stays unset, while the required "dataSources" may be an empty list.
  const NotionConnectionStatus bare = status(R"({"diagnostics":{"dataSources":[]}})");
  EXPECT_EQ(bare.diagnostics,
            (NotionDiagnostics{std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt}));
}

TEST_F(NotionClientTest, AnIncompleteStatusFailsAsAWhole) {
  // Each answer breaks one rule, and the expected path names the exact member, with the list index
  // where there is one. An optional part may be left out, but once present it must be complete.
  const struct {
    const char* answer;
    const char* path;
  } cases[] = {
      {R"({"config":{"configured":true,"missing":[]}})", "config.apiVersion"},
      {R"({"diagnostics":{"tasks":[]}})", "diagnostics.dataSources"},
      {R"({"diagnostics":{"dataSources":[{"id":"d1"}]}})", "diagnostics.dataSources[0].title"},
      {R"({"diagnostics":{"dataSources":[],"tasks":[{}]}})", "diagnostics.tasks[0].id"},
      {R"({"connection":{"workspaceName":"Maison"}})", "connection.id"},
      {R"({"connection":{"id":"n1","connectedAt":"mardi"}})", "connection.connectedAt"},
  };
  for (const auto& c : cases) {
    bed.standin.answer("GET", kConnections, StandinAnswer::json(200, QByteArray(c.answer)));
    EXPECT_EQ(decodingPath(notion.connectionStatus(true)), QString::fromLatin1(c.path)) << c.answer;
  }
  // The loop's last answer is still registered, so this read meets the bad date again and checks
  // the wording.
  EXPECT_EQ(failureText(notion.connectionStatus(false)),
            QStringLiteral("connection.connectedAt: Invalid integration date: mardi"));
}

}  // namespace
