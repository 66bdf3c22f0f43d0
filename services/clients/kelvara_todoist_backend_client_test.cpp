#include "services/clients/kelvara_todoist_backend_client.h"

#include <gtest/gtest.h>

#include "services/backend/backend_endpoint.h"
#include "services/backend/backend_http_error.h"
#include "services/testing/expected_request.h"

namespace {

const QString kTasks = QStringLiteral("/api/todoist/tasks");
const QString kSync = QStringLiteral("/api/todoist/sync");

// A cache of one task, with the members in `drop` left out and `syncedAt` as given.
QJsonObject cache(QStringList drop = {}, const char* syncedAt = "2025-03-04T09:30:00Z") {
  // The sample mixes forms on purpose: a date without a time, a time with a fraction, and one
  // section with a project beside one without.
  QJsonObject out = json(R"({
      "connection": {"id": "t1", "userName": "Ana", "connectedAt": "2025-03-01"},
      "tasks": [{"id": "123", "title": "Arroser", "labels": ["dehors"], "priority": 4, "status": "open",
                 "projectName": "Maison", "lastSeenAt": "2025-03-04T09:00:00.500Z"}],
      "projects": [{"id": "p1", "name": "Maison"}],
      "sections": [{"id": "s1", "name": "Jardin", "projectId": "p1"}, {"id": "s2", "name": "Cuisine"}],
      "labels": [{"id": "l1", "name": "dehors"}]})")
                        .toObject();
  // Inserted before the removals, so that dropping "syncedAt" really leaves it out.
  out.insert(QStringLiteral("syncedAt"), QString::fromLatin1(syncedAt));
  for (const QString& key : drop) out.remove(key);
  return out;
}

class TodoistClientTest : public ::testing::Test {
 protected:
  StandinTestBed bed;
  // Must follow the bed, whose channel it is built on.
  KelvaraTodoistBackendClient todoist{bed.channel};
};

TEST_F(TodoistClientTest, TheTaskReadForcesARefreshOnlyWhenAsked) {
  bed.standin.answer("GET", kTasks, StandinAnswer::json(200, cache()));
  const TodoistCache read = finish(todoist.tasks(false));
  expectLastRequest(bed, {"GET", kTasks, QString(), std::nullopt});
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(20));
  // Served by the answer registered above, since the query plays no part in finding it.
  finish(todoist.tasks(true));
  expectLastRequest(bed, {"GET", kTasks, QStringLiteral("force=1"), std::nullopt});
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(20));

  // "2025-03-01" has no time, so it is read as midnight in the channel's zone, one hour ahead of
  // UTC: 23:00Z on 28 February.
  EXPECT_EQ(read.connection, (TodoistConnection{QStringLiteral("t1"), QStringLiteral("Ana"), std::nullopt,
                                                utc("2025-02-28T23:00:00Z")}));
  ASSERT_EQ(read.tasks.size(), 1);
  EXPECT_EQ(read.tasks.first().sourceLabel(), QStringLiteral("Maison"));
  EXPECT_EQ(read.tasks.first().lastSeenAt, utc("2025-03-04T09:00:00.500Z"));
  EXPECT_EQ(read.projects, (QList<TodoistProject>{{QStringLiteral("p1"), QStringLiteral("Maison")}}));
  // "Cuisine" has no "projectId" in the sample, so its project stays unset instead of failing the
  // cache.
  EXPECT_EQ(read.sections,
            (QList<TodoistSection>{{QStringLiteral("s1"), QStringLiteral("Jardin"), QStringLiteral("p1")},
                                   {QStringLiteral("s2"), QStringLiteral("Cuisine"), std::nullopt}}));
  EXPECT_EQ(read.labels, (QList<TodoistLabel>{{QStringLiteral("l1"), QStringLiteral("dehors")}}));
  EXPECT_EQ(read.syncedAt, utc("2025-03-04T09:30:00Z"));

  bed.standin.answer("POST", kSync, StandinAnswer::json(200, cache()));
  // The same answer through the other operation must give an equal cache; only the method, path
  // and time-out differ.
  EXPECT_EQ(finish(todoist.sync()), read);
  expectLastRequest(bed, {"POST", kSync, QString(), std::nullopt});
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(30));
}

TEST_F(TodoistClientTest, AnIncompleteCacheFailsAsAWhole) {
  // Three required members are removed in turn and one date is malformed. The members sit at the
  // top level, so the failing path is the bare key.
  const struct {
    QJsonObject answer;
    const char* path;
  } cases[] = {
      {cache({QStringLiteral("labels")}), "labels"},
      {cache({QStringLiteral("syncedAt")}), "syncedAt"},
      {cache({QStringLiteral("connection")}), "connection"},
      {cache({}, "14/03/2025"), "syncedAt"},
  };
  for (const auto& c : cases) {
    bed.standin.answer("GET", kTasks, StandinAnswer::json(200, c.answer));
    EXPECT_EQ(decodingPath(todoist.tasks(false)), QString::fromLatin1(c.path));
  }
  // Repeats the read with the loop's last answer, the malformed date, to check the full text and
  // not only the path.
  EXPECT_EQ(failureText(todoist.tasks(false)), QStringLiteral("syncedAt: Invalid Todoist date: 14/03/2025"));
}

TEST_F(TodoistClientTest, ClosingATaskReturnsItsRewardAndTheCacheAfterwards) {
  const QString path = QStringLiteral("/api/todoist/tasks/123/close");
  // Kept mutable because the reward is replaced further down for the failing case.
  QJsonObject answer{{QStringLiteral("taskId"), QStringLiteral("123")},
                     {QStringLiteral("reward"), json(R"({"xp":30,"gold":15})")},
                     {QStringLiteral("cache"), cache()}};
  bed.standin.answer("POST", path, StandinAnswer::json(200, answer));
  const TodoistCloseResult closed = finish(todoist.close(QStringLiteral("123")));
  expectLastRequest(bed, {"POST", path, QString(), std::nullopt});
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(20));
  EXPECT_EQ(closed.taskId, QStringLiteral("123"));
  EXPECT_EQ(closed.reward, (TodoistReward{30, 15}));
  EXPECT_EQ(closed.cache.syncedAt, utc("2025-03-04T09:30:00Z"));

  // Inserting under an existing key replaces its value, so the reward now lacks "gold" and the
  // whole close fails, although the task and the cache are still valid.
  answer.insert(QStringLiteral("reward"), json(R"({"xp":30})"));
  bed.standin.answer("POST", path, StandinAnswer::json(200, answer));
  EXPECT_EQ(decodingPath(todoist.close(QStringLiteral("123"))), QStringLiteral("reward.gold"));

  // The slash in "a/b" is encoded, so it cannot split the path into two segments. The empty object
  // holds no "error", which leaves the general HTTP text.
  bed.standin.answer("POST", QStringLiteral("/api/todoist/tasks/a%2Fb/close"),
                     StandinAnswer::json(404, json("{}")));
  EXPECT_EQ(failureText(todoist.close(QStringLiteral("a/b"))),
            QStringLiteral("Backend Kelvara HTTP 404 (404)"));
  // The closes above have filled the log; without clearing it, the check for no request could not
  // hold.
  bed.standin.clearLog();
  EXPECT_THROW(finish(todoist.close(QString())), BackendPathError);
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

TEST_F(TodoistClientTest, AFailureKeepsTheStatusAndTheBackendsMessageApart) {
  // Two answers share status 401 and differ only in their message, so a caller needs both values
  // to tell them apart.
  const struct {
    StandinAnswer answer;
    int status;
    const char* message;
  } cases[] = {
      {StandinAnswer::json(401, QByteArray(R"({"error":"todoist_not_connected"})")), 401,
       "todoist_not_connected"},
      {StandinAnswer::json(401, QByteArray(R"({"error":"invalid_grant"})")), 401, "invalid_grant"},
      {StandinAnswer::text(502, "<html>", "text/html"), 502, "Backend Kelvara HTTP 502"},
  };
  for (const auto& c : cases) {
    bed.standin.answer("GET", kTasks, c.answer);
    try {
      finish(todoist.tasks(false));
      // Reached only when the read did not throw; without it a wrongly accepted answer would pass
      // unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const BackendHttpError& e) {
      EXPECT_EQ(e.status(), c.status);
      // The message carries no status suffix here, unlike the "(404)" form that failureText gives.
      EXPECT_EQ(e.message(), QString::fromLatin1(c.message));
    }
  }
}

}  // namespace
