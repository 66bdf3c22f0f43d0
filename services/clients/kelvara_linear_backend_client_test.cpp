/*
 * Checks the Linear client against the test bed's scripted backend: the query or body of its
 * requests, the decoding of the answers, and the text or path of its failures. A test registers an
 * answer for a method and path, runs the call, and looks at the result and the last request sent.
 * A later registration for the same method and path replaces the earlier one, which several tests
 * use to move from success to failure. The helpers issue() and wrapped() build answers by joining
 * text, so what is passed to them must already be valid JSON.
 */
#include "services/clients/kelvara_linear_backend_client.h"

#include <gtest/gtest.h>

#include "services/backend/backend_endpoint.h"
#include "services/testing/expected_request.h"

namespace {

const QString kIssues = QStringLiteral("/api/linear/issues");
const QString kTeams = QStringLiteral("/api/linear/teams");
const QString kImage = QStringLiteral("/api/linear/image");

// An issue with what is required, and `extra` members ("" for none).
QByteArray issue(const char* id, const char* extra = "") {
  // `extra` is pasted in just before the closing brace, so it has to bring its own leading comma,
  // as in ,"dueDate":"2025-03-04". The identifier is the same for any id, so tests tell issues
  // apart by id.
  return QByteArray(R"({"id":")") + id + R"(","identifier":"ENG-12","title":"Réparer","priority":2,)" +
         R"("labels":[],"attachments":[],"comments":[],"workflowStates":[],"teamMembers":[])" + extra + "}";
}

QByteArray wrapped(const char* key, const QByteArray& value) {
  return QByteArray("{\"") + key + "\":" + value + "}";
}

class LinearClientTest : public ::testing::Test {
 protected:
  // Stays above the client, which is initialised from bed.channel and so needs the bed to exist
  // first.
  StandinTestBed bed;
  KelvaraLinearBackendClient linear{bed.channel};
};

TEST_F(LinearClientTest, ReadsAskForceFirstThenAWorkspaceThatIsNamed) {
  bed.standin.answer("GET", kIssues, StandinAnswer::json(200, wrapped("issues", "[]")));
  bed.standin.answer("GET", kTeams, StandinAnswer::json(200, wrapped("teams", "[]")));
  // Asked for as ENG-12 and answered with id "i1": the client does not compare the two.
  bed.standin.answer("GET", kIssues + QStringLiteral("/ENG-12"),
                     StandinAnswer::json(200, wrapped("issue", issue("i1"))));
  // An empty workspace leaves no trace in the query, so force with QString() gives just "force=1".
  // The last case holds "&" and "+", which would split or alter the value if they were sent
  // unencoded.
  const struct {
    bool force;
    std::optional<QString> workspace;
    const char* query;
  } cases[] = {
      {false, std::nullopt, ""},
      {true, QString(), "force=1"},
      {false, QStringLiteral("w1"), "workspaceId=w1"},
      {true, QStringLiteral("w1"), "force=1&workspaceId=w1"},
      {false, QStringLiteral("w&1+2"), "workspaceId=w%261%2B2"},
  };
  // Runs the three reads with the same arguments, as they have to build the same query.
  for (const auto& c : cases) {
    const QString query = QString::fromLatin1(c.query);
    finish(linear.assignedIssues(c.force, c.workspace));
    expectLastRequest(bed, {"GET", kIssues, query, std::nullopt});
    finish(linear.teamContexts(c.force, c.workspace));
    expectLastRequest(bed, {"GET", kTeams, query, std::nullopt});
    finish(linear.issueDetail(QStringLiteral("ENG-12"), c.force, c.workspace));
    expectLastRequest(bed, {"GET", kIssues + QStringLiteral("/ENG-12"), query, std::nullopt});
  }
  // Covers the 15 requests sent above, five cases times three reads, none of which names a timeout
  // of its own.
  for (const HttpRequest& sent : bed.transport.sent) EXPECT_EQ(sent.timeout, std::chrono::seconds(20));
}

TEST_F(LinearClientTest, TheIssueListsComeAsAnsweredWithTheAnswersWorkspace) {
  // Names w2 although the call below asks for w1, and gives null for the team issues, so the test
  // shows whose workspace wins and how a null list is read.
  bed.standin.answer(
      "GET", kIssues,
      StandinAnswer::json(200,
                          "{\"viewerName\":\"Ana\",\"workspaceId\":\"w2\",\"workspaceName\":\"Atelier\","
                          "\"issues\":[" +
                              issue("i1") + "," + issue("i2") +
                              "],"
                              "\"recentDoneIssues\":[" +
                              issue("i3") + "],\"teamIssues\":null}"));
  const LinearFetchResult result = finish(linear.assignedIssues(false, QStringLiteral("w1")));
  EXPECT_EQ(result.viewerName, QStringLiteral("Ana"));
  EXPECT_EQ(result.workspaceID, QStringLiteral("w2"));
  EXPECT_EQ(result.workspaceName, QStringLiteral("Atelier"));
  // ASSERT, because at(1) below is only valid with two entries.
  ASSERT_EQ(result.issues.size(), 2);
  EXPECT_EQ(result.issues.at(1).id, QStringLiteral("i2"));
  ASSERT_EQ(result.recentDoneIssues.size(), 1);
  EXPECT_TRUE(result.teamIssues.isEmpty());

  bed.standin.answer("GET", kIssues, StandinAnswer::json(200, wrapped("issues", "[]")));
  // An answer with nothing but an empty "issues" equals a default result: names and workspace stay
  // unset and the other lists are empty.
  const LinearFetchResult bare = finish(linear.assignedIssues(false, std::nullopt));
  EXPECT_EQ(bare, LinearFetchResult{});

  // The reverse case: the two optional lists are there, but the required one is not.
  bed.standin.answer("GET", kIssues,
                     StandinAnswer::json(200, QByteArray(R"({"recentDoneIssues":[],"teamIssues":[]})")));
  EXPECT_EQ(decodingPath(linear.assignedIssues(false, std::nullopt)), QStringLiteral("issues"));
}

TEST_F(LinearClientTest, DatesAreReadByTheLinearRule) {
  const QString path = kIssues + QStringLiteral("/i1");
  // Milliseconds are kept, an offset is converted (09:30 at +01:00 is 08:30Z), and a bare date
  // means midnight in the channel's zone, here 23:00Z of the day before. A date in day/month/year
  // form is rejected.
  const struct {
    const char* text;
    const char* instant;  // nullptr: the answer fails
  } cases[] = {
      {"2025-03-04T09:30:00.250Z", "2025-03-04T09:30:00.250Z"},
      {"2025-03-04T09:30:00+01:00", "2025-03-04T08:30:00Z"},
      {"2025-03-04", "2025-03-03T23:00:00Z"},
      {"04/03/2025", nullptr},
  };
  for (const auto& c : cases) {
    const QByteArray extra = QByteArray(R"(,"dueDate":")") + c.text + "\"";
    bed.standin.answer("GET", path,
                       StandinAnswer::json(200, wrapped("issue", issue("i1", extra.constData()))));
    if (c.instant) {
      EXPECT_EQ(finish(linear.issueDetail(QStringLiteral("i1"), false, std::nullopt)).dueDate,
                utc(c.instant));
    } else {
      // The text quotes the one failing case, so a second row with nullptr would need its expected
      // message built from c.text.
      EXPECT_EQ(failureText(linear.issueDetail(QStringLiteral("i1"), false, std::nullopt)),
                QStringLiteral("issue.dueDate: Invalid Linear date: 04/03/2025"));
    }
  }
  // The workspace list takes another route, the provider family's connections request, yet its
  // dates have to follow the same rule.
  bed.standin.answer(
      "GET", QStringLiteral("/api/linear/connections"),
      StandinAnswer::json(200, QByteArray(R"({"workspaces":[{"id":"w1","connectedAt":"2025-03-04"},
                                                                          {"id":"w2","selected":true}]})")));
  const QList<LinearWorkspace> workspaces = finish(linear.workspaces());
  // Stops here on a wrong count, since first() and last() must not be called on an empty list.
  ASSERT_EQ(workspaces.size(), 2);
  EXPECT_EQ(workspaces.first().connectedAt, utc("2025-03-03T23:00:00Z"));
  EXPECT_EQ(workspaces.last().selected, true);
  expectLastRequest(bed, {"GET", QStringLiteral("/api/linear/connections"), QString(), std::nullopt});
}

TEST_F(LinearClientTest, UpdatesAndCommentsSendTheirBodiesWithAnyGivenWorkspace) {
  const QString path = kIssues + QStringLiteral("/ENG-12");
  const QString comments = path + QStringLiteral("/comments");
  bed.standin.answer("PATCH", path, StandinAnswer::json(200, wrapped("issue", issue("i1"))));
  // The answer holds no "issue" and is not read; a comment needs only a success status.
  bed.standin.answer("POST", comments, StandinAnswer::json(201, QByteArray(R"({"id":"c1"})")));
  // The three cases cover a field cleared with null and the three states of the workspace: not
  // given leaves the key out, empty writes "", and named writes the name. In a query, the empty
  // one would have been left out.
  const struct {
    LinearIssueInput input;
    std::optional<QString> workspace;
    const char* body;
  } updates[] = {
      {{{QStringLiteral("assigneeId"), std::nullopt}}, std::nullopt, R"({"input":{"assigneeId":null}})"},
      {{{QStringLiteral("stateId"), QStringLiteral("s2")}},
       QString(),
       R"({"input":{"stateId":"s2"},"workspaceId":""})"},
      {{{QStringLiteral("assigneeId"), QStringLiteral("u1")}},
       QStringLiteral("w1"),
       R"({"input":{"assigneeId":"u1"},"workspaceId":"w1"})"},
  };
  for (const auto& u : updates) {
    EXPECT_EQ(finish(linear.updateIssue(QStringLiteral("ENG-12"), u.input, u.workspace)).id,
              QStringLiteral("i1"));
    // The query is expected to be empty, as writes name their workspace in the body only.
    expectLastRequest(bed, {"PATCH", path, QString(), json(u.body)});
    EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(20));
  }
  const struct {
    std::optional<QString> workspace;
    const char* body;
  } bodies[] = {
      {std::nullopt, R"({"body":"Vu, merci !"})"},
      {QString(), R"({"body":"Vu, merci !","workspaceId":""})"},
      {QStringLiteral("w1"), R"({"body":"Vu, merci !","workspaceId":"w1"})"},
  };
  for (const auto& b : bodies) {
    EXPECT_EQ(
        failureText(linear.addComment(QStringLiteral("ENG-12"), QStringLiteral("Vu, merci !"), b.workspace)),
        QString());
    expectLastRequest(bed, {"POST", comments, QString(), json(b.body)});
    EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(20));
  }
  // Also succeeds with no body at all, where a client that parsed the answer would fail.
  bed.standin.answer("POST", comments, StandinAnswer::empty(204));
  EXPECT_EQ(failureText(linear.addComment(QStringLiteral("ENG-12"), QStringLiteral("ok"), std::nullopt)),
            QString());
  // A null "issue" is a failure at that path, in contrast to a null team list, which reads as
  // empty.
  bed.standin.answer("PATCH", path, StandinAnswer::json(200, QByteArray(R"({"issue":null})")));
  EXPECT_EQ(decodingPath(linear.updateIssue(QStringLiteral("ENG-12"), {}, std::nullopt)),
            QStringLiteral("issue"));

  // The log is emptied so that it can prove that neither of the two calls below reached the
  // backend.
  bed.standin.clearLog();
  EXPECT_THROW(finish(linear.addComment(QString(), QStringLiteral("ok"), std::nullopt)), BackendPathError);
  EXPECT_THROW(finish(linear.updateIssue(QString(), {}, std::nullopt)), BackendPathError);
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

TEST_F(LinearClientTest, ImagesComeThroughTheBackendAsSent) {
  // Holds "%20", "+" and "&", which a single missing round of encoding would change or split.
  const QUrl picture(QStringLiteral("https://uploads.linear.app/a%20b/c.png?sig=x+y&w=1"));
  // Neither an image nor labelled as one, and with control bytes in it: the client has to hand
  // over the body without judging it.
  bed.standin.answer("GET", kImage, StandinAnswer::text(200, "not an image \x01\x02", "text/plain"));
  EXPECT_EQ(finish(linear.imageData(picture, QStringLiteral("w1"))), QByteArray("not an image \x01\x02"));
  const StandinRequest& sent = bed.standin.log().last();
  // Compares the query with itself, which leaves it out of this check; it is examined item by item
  // below.
  expectRequest(sent, {"GET", kImage, sent.query, std::nullopt});
  const QUrlQuery query(sent.query);
  // Decoding the query once must give back the fully encoded address, still with its "%20", as one
  // item followed by the workspace.
  EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
            (QList<std::pair<QString, QString>>{{QStringLiteral("url"), picture.toString(QUrl::FullyEncoded)},
                                                {QStringLiteral("workspaceId"), QStringLiteral("w1")}}));
  // Longer than the 20 s of the other Linear requests, because imageData() asks for the sync
  // timeout.
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(30));

  // With an empty workspace, only the url item remains.
  finish(linear.imageData(picture, QString()));
  EXPECT_EQ(QUrlQuery(bed.standin.log().last().query).queryItems(QUrl::FullyDecoded).size(), 1);

  // An error status is still a failure here, even though the bytes of a success are never
  // inspected: the backend's JSON error text is used when there is one, and a generic text
  // otherwise.
  bed.standin.answer("GET", kImage, StandinAnswer::json(404, QByteArray(R"({"error":"nope"})")));
  EXPECT_EQ(failureText(linear.imageData(picture, std::nullopt)), QStringLiteral("nope (404)"));
  bed.standin.answer("GET", kImage, StandinAnswer::text(502, "<html>", "text/html"));
  EXPECT_EQ(failureText(linear.imageData(picture, std::nullopt)),
            QStringLiteral("Backend Kelvara HTTP 502 (502)"));
}

}  // namespace
