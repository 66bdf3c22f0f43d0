#include "services/linear/linear_graphql_client.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "platform/clock/manual_clock.h"
#include "rules/core/json.h"
#include "services/linear/linear_graphql_documents.h"
#include "services/linear/linear_graphql_error.h"
#include "services/testing/recording_transport.h"
#include "services/testing/standin_test_bed.h"

namespace {

// Used both for the endpoint and for the scripted answers; the two must agree or the requests
// would not meet their script.
const QString kPath = QStringLiteral("/graphql");
// Has no "Bearer" prefix on purpose of the check: the client must send the value as it got it,
// without adding a scheme.
const QString kAuthorization = QStringLiteral("lin_api_7Hq2xZ");

// Text that is valid JSON but not an object would silently give an empty object, as toObject does.
QJsonObject object(const char* json) { return Json::parse(json).toObject(); }

// Builds the smallest issue node the decoder accepts, plus the members in extra. The three fixed
// members are inserted last and so win over the same names in extra: issue("a") has id "a",
// identifier "E-a" and title "Titre a".
QJsonObject issue(const QString& id, const char* extra = "{}") {
  QJsonObject node = object(extra);
  node.insert(QStringLiteral("id"), id);
  node.insert(QStringLiteral("identifier"), QStringLiteral("E-") + id);
  node.insert(QStringLiteral("title"), QStringLiteral("Titre ") + id);
  return node;
}

// Linear's endpoint on a stand-in that listens from now on.
LinearEndpoints onStandin(BackendStandin& standin) {
  standin.listen();
  LinearEndpoints endpoints;
  endpoints.graphQL = standin.root();
  endpoints.graphQL.setPath(kPath);
  return endpoints;
}

class LinearGraphQLClientTest : public ::testing::Test {
 protected:
  // Adds one answer to those waiting for the operation. Calling it twice before the client runs
  // scripts two successive requests, which is how the tests lay out pages.
  void script(const char* operation, StandinAnswer answer) {
    standin.answerOperation(kPath, QString::fromLatin1(operation), std::move(answer));
  }
  // Wraps the data in a 200 answer without an "errors" member, so the client goes straight on to
  // decoding.
  void scriptData(const char* operation, const QJsonObject& data) {
    script(operation, StandinAnswer::json(200, QJsonObject{{QStringLiteral("data"), data}}));
  }
  // Teams t1...tN for the viewer "me".
  void scriptTeams(int count) {
    // The teams carry an id and no name, because the page requests need nothing else from them.
    QJsonArray nodes;
    for (int i = 1; i <= count; ++i)
      nodes.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("t%1").arg(i)}});
    scriptData("KelvaraLinearIssueTeams",
               QJsonObject{{QStringLiteral("viewer"),
                            QJsonObject{{QStringLiteral("id"), QStringLiteral("me")},
                                        {QStringLiteral("name"), QStringLiteral("Élodie")},
                                        {QStringLiteral("organization"),
                                         QJsonObject{{QStringLiteral("teams"),
                                                      QJsonObject{{QStringLiteral("nodes"), nodes}}}}}}}});
  }
  // One page of a team's issues; a null team when `team` is false.
  void scriptPage(const QJsonArray& nodes, const QJsonValue& pageInfo, bool team = true) {
    QJsonObject issues{{QStringLiteral("nodes"), nodes}};
    // QJsonValue() is null, not undefined, so it goes out as "pageInfo": null; an undefined value
    // is what drops the member.
    if (!pageInfo.isUndefined()) issues.insert(QStringLiteral("pageInfo"), pageInfo);
    scriptData(
        "KelvaraLinearTeamOpenIssues",
        QJsonObject{{QStringLiteral("team"),
                     team ? QJsonValue(QJsonObject{{QStringLiteral("issues"), issues}}) : QJsonValue()}});
  }
  static QJsonObject more(const char* cursor) {
    return QJsonObject{{QStringLiteral("hasNextPage"), true},
                       {QStringLiteral("endCursor"), QString::fromUtf8(cursor)}};
  }
  static QJsonObject last() { return QJsonObject{{QStringLiteral("hasNextPage"), false}}; }

  // The request bodies the stand-in received for an operation, in order.
  QList<QJsonObject> sent(const char* operation) const {
    // Filters the log by the operation name found in each body, since all operations share one
    // path and the path cannot tell them apart.
    QList<QJsonObject> bodies;
    for (const StandinRequest& request : standin.log()) {
      if (BackendStandin::operationName(request.body) == QString::fromLatin1(operation))
        bodies.append(Json::parse(request.body).toObject());
    }
    return bodies;
  }
  // Gives one entry per page request, not per team: a team read in two pages appears twice in a
  // row. This shows both the order of the teams and where the paging stopped.
  QStringList pageTeams() const {
    QStringList teams;
    for (const QJsonObject& body : sent("KelvaraLinearTeamOpenIssues"))
      teams.append(body[QStringLiteral("variables")][QStringLiteral("teamID")].toString());
    return teams;
  }

  BackendStandin standin;
  RecordingTransport transport;
  // Now is 12:00 UTC, which is 14:00 in the clock's own zone, Paris. Fourteen days back from it is
  // 6 May 2024, 12:00 UTC.
  ManualClock clock{QDateTime(QDate(2024, 5, 20), QTime(12, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  LinearEndpoints endpoints = onStandin(standin);
  LinearGraphQLClient client{transport, clock, endpoints};
};

TEST_F(LinearGraphQLClientTest, PostsTheDocumentWithItsVariablesAndTheAuthorizationAsGiven) {
  // Covers a plain value, one with a quote and a non-ASCII letter that must arrive as UTF-8, and a
  // null string, for which the header must still be present but empty.
  for (const QString& authorization : {kAuthorization, QStringLiteral("Bearer lin_oauth_é\"x"), QString()}) {
    scriptData("KelvaraLinearTeams", object(R"({"viewer":{"organization":null}})"));
    // Both records are cleared in each round so that the size checks below count one request and
    // not the sum of the rounds.
    standin.clearLog();
    transport.sent.clear();
    EXPECT_TRUE(
        finish(LinearGraphQLClient(transport, clock, endpoints).teamContexts(authorization)).isEmpty());
    ASSERT_EQ(standin.log().size(), 1);
    const StandinRequest& request = standin.log().first();
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.path, kPath);
    EXPECT_EQ(request.header("authorization"), authorization.toUtf8());
    EXPECT_EQ(request.header("content-type"), QByteArray("application/json"));
    // Looks at the raw bytes: an operation without variables still sends the member, as an empty
    // object.
    EXPECT_TRUE(request.body.contains(R"("variables":{})")) << request.body.constData();
    EXPECT_EQ(Json::parse(request.body)[QStringLiteral("query")].toString(), LinearGraphQLDocuments::teams());
    ASSERT_EQ(transport.sent.size(), 1);
    EXPECT_EQ(transport.sent.first().timeout, std::chrono::seconds(20));
    // The one plain header is the content type. The authorization has to travel among the secrets,
    // which are tied to the endpoint, and not among the ordinary headers.
    EXPECT_EQ(transport.sent.first().headers.size(), 1);
    EXPECT_EQ(transport.sent.first().secrets.size(), 1);
  }
}

TEST_F(LinearGraphQLClientTest, GraphQLErrorsComeFirstThenTheStatusThenTheAnswer) {
  // Each row sets a body against a status. Of two errors the first message is given; a message
  // wins over 401; an empty error list or an error without a message leaves the word to the
  // status; and 201 fails even with a body that would decode.
  const struct {
    StandinAnswer answer;
    const char* failure;
  } cases[] = {
      {StandinAnswer::json(200, QByteArray(R"({"data":null,"errors":[{"message":"A"},{"message":"B"}]})")),
       "A"},
      {StandinAnswer::json(401, QByteArray(R"({"errors":[{"message":"Authentication required"}]})")),
       "Authentication required"},
      {StandinAnswer::empty(401), "Linear HTTP 401"},
      {StandinAnswer::text(401, "<html>no</html>", "text/html"), "Linear HTTP 401"},
      {StandinAnswer::json(500, QByteArray(R"({"errors":[],"data":null})")), "Linear HTTP 500"},
      {StandinAnswer::json(400, QByteArray(R"({"errors":[{"code":"X"}]})")), "Linear HTTP 400"},
      {StandinAnswer::json(201, QByteArray(R"({"data":{"viewer":{"organization":null}}})")),
       "Linear HTTP 201"},
      {StandinAnswer::empty(204), "Linear HTTP 204"},
  };
  for (const auto& c : cases) {
    script("KelvaraLinearTeams", c.answer);
    try {
      // finish rethrows what the task threw, so reaching the next line means the call wrongly
      // succeeded.
      finish(client.teamContexts(kAuthorization));
      ADD_FAILURE() << c.failure;
    } catch (const LinearGraphQLError& e) {
      EXPECT_EQ(e.description(), QString::fromUtf8(c.failure));
    }
  }
  // A body that is not JSON fails only once the status passed, as the
  // decoder's error; so does an error without a message.
  script("KelvaraLinearTeams", StandinAnswer::text(200, "<html>ok</html>", "text/html"));
  EXPECT_THROW(finish(client.teamContexts(kAuthorization)), DecodingError);
  script("KelvaraLinearTeams",
         StandinAnswer::json(200, QByteArray(R"({"data":{"viewer":{}},"errors":[{}]})")));
  try {
    finish(client.teamContexts(kAuthorization));
    ADD_FAILURE();
  } catch (const DecodingError& e) {
    // The error has no message to throw as a GraphQL error and the status is 200, so the answer
    // reaches the decoder, which names the missing member.
    EXPECT_EQ(e.path, QStringLiteral("errors[0].message"));
  }
}

// Checks the viewer's decoding, then refusesCredential, which lets a caller tell a credential
// Linear rejects from a failure that says nothing about it.
TEST_F(LinearGraphQLClientTest, TheViewerCheckTellsARefusedCredentialFromOtherFailures) {
  scriptData("KelvaraLinearViewer", object(R"({"viewer":{"id":"me","name":"Élodie"}})"));
  const LinearGraphQL::Viewer viewer = finish(client.viewer(kAuthorization));
  EXPECT_EQ(viewer.id, QStringLiteral("me"));
  EXPECT_EQ(viewer.name, QStringLiteral("Élodie"));
  EXPECT_EQ(Json::parse(standin.log().first().body)[QStringLiteral("query")].toString(),
            LinearGraphQLDocuments::viewer());

  // The statuses 401 and 403 count as a refusal, and so do the codes AUTHENTICATION_ERROR and
  // FORBIDDEN, even under 400 or 200. A rate limit, a server error and a code given as the number
  // 401 do not.
  const struct {
    StandinAnswer answer;
    bool refused;
    const char* failure;
  } cases[] = {
      {StandinAnswer::empty(401), true, "Linear HTTP 401"},
      {StandinAnswer::empty(403), true, "Linear HTTP 403"},
      {StandinAnswer::json(400, QByteArray(R"({"errors":[{"message":"Authentication required",
                                              "extensions":{"code":"AUTHENTICATION_ERROR"}}]})")),
       true, "Authentication required"},
      {StandinAnswer::json(200, QByteArray(R"({"data":null,"errors":[{"message":"No access",
                                              "extensions":{"code":"FORBIDDEN"}}]})")),
       true, "No access"},
      {StandinAnswer::json(400, QByteArray(R"({"errors":[{"message":"Slow down",
                                              "extensions":{"code":"RATELIMITED"}}]})")),
       false, "Slow down"},
      {StandinAnswer::json(400, QByteArray(R"({"errors":[{"message":"x","extensions":{"code":401}}]})")),
       false, "x"},
      {StandinAnswer::empty(500), false, "Linear HTTP 500"},
  };
  for (const auto& c : cases) {
    script("KelvaraLinearViewer", c.answer);
    try {
      finish(client.viewer(kAuthorization));
      ADD_FAILURE() << c.failure;
    } catch (const LinearGraphQLError& e) {
      EXPECT_EQ(e.description(), QString::fromUtf8(c.failure));
      EXPECT_EQ(e.refusesCredential(), c.refused) << c.failure;
    }
  }
}

TEST_F(LinearGraphQLClientTest, FollowsNoRedirect) {
  QUrl elsewhere = standin.root();
  elsewhere.setPath(QStringLiteral("/elsewhere"));
  // The target would answer with a good 200, so a client that followed the redirect would fail
  // differently and leave a second entry in the log.
  standin.answer("POST", QStringLiteral("/elsewhere"),
                 StandinAnswer::json(200, QByteArray(R"({"data":{}})")));
  script("KelvaraLinearTeams", StandinAnswer::redirect(302, elsewhere));
  EXPECT_EQ(failureText(client.teamContexts(kAuthorization)), QStringLiteral("Linear HTTP 302"));
  ASSERT_EQ(standin.log().size(), 1);
  EXPECT_EQ(standin.log().first().path, kPath);
}

TEST_F(LinearGraphQLClientTest, ReadsTheFirstTenTeamsPageAfterPage) {
  // Two teams more than the client reads, so that t11 and t12 must not appear among the page
  // requests. No answers are scripted for them.
  scriptTeams(12);
  // t1: two pages, the cursor sent back as it came; t2: a null team; t3: more
  // pages announced without a cursor; t4: without page information; t5: more
  // pages forever, cut after the eighth; t6 to t10: one last page each.
  scriptPage({issue("a", R"({"assignee":{"id":"me"},"updatedAt":"2024-05-19T10:00:00.000Z"})")},
             more("c/1=+é"));
  scriptPage({issue("b", R"({"assignee":{"id":"me"},"state":{"type":"completed"},
                              "updatedAt":"2024-05-07T12:00:00.000Z"})")},
             last());
  // The team itself is null here, so the nodes and page information passed along are not sent.
  scriptPage({}, QJsonValue(), false);
  scriptPage({issue("c")}, object(R"({"hasNextPage":true,"endCursor":null})"));
  scriptPage({issue("d")}, QJsonValue());
  // The eighth page still announces another one with a cursor; only the client's own limit can end
  // the reading.
  for (int page = 1; page <= 8; ++page) {
    scriptPage({issue(QStringLiteral("e%1").arg(page))}, more(QByteArray::number(page).constData()));
  }
  for (int team = 6; team <= 10; ++team) scriptPage({}, last());

  const LinearFetchResult result = finish(client.assignedIssues(kAuthorization));
  // The count is 2 + 1 + 1 + 1 + 8 + 5 = 18 requests, team after team with no interleaving.
  EXPECT_EQ(pageTeams(), (QStringList{"t1", "t1", "t2", "t3", "t4", "t5", "t5", "t5", "t5", "t5", "t5", "t5",
                                      "t5", "t6", "t7", "t8", "t9", "t10"}));
  const QList<QJsonObject> pages = sent("KelvaraLinearTeamOpenIssues");
  const QJsonObject first = pages[0][QStringLiteral("variables")].toObject();
  // The first page must not carry "after" at all, not even as null.
  EXPECT_EQ(first.keys(), (QStringList{"issueFirst", "teamID"}));
  EXPECT_EQ(first[QStringLiteral("issueFirst")].toInt(), 50);
  EXPECT_EQ(pages[1][QStringLiteral("variables")][QStringLiteral("after")].toString(),
            QStringLiteral("c/1=+é"));
  // Indexes 0 and 1 are t1, 2 to 4 are t2 to t4, and 5 is the first page of t5. Index 6 is
  // therefore its second page, sent with the cursor "1" from the page before.
  EXPECT_EQ(pages[6][QStringLiteral("variables")][QStringLiteral("after")].toString(), QStringLiteral("1"));
  EXPECT_EQ(sent("KelvaraLinearIssueTeams").first()[QStringLiteral("variables")].toObject(),
            object(R"({"teamFirst":10})"));

  EXPECT_EQ(result.viewerName, QStringLiteral("Élodie"));
  // Only "a" is both assigned to the viewer and still open; "b" is theirs but completed, and the
  // others have no assignee.
  ASSERT_EQ(result.issues.size(), 1);
  EXPECT_EQ(result.issues.first().id, QStringLiteral("a"));
  // Done 13 days before the clock's now.
  ASSERT_EQ(result.recentDoneIssues.size(), 1);
  EXPECT_EQ(result.recentDoneIssues.first().id, QStringLiteral("b"));
  // Counts the open issues whoever holds them: a, c, d and e1 to e8 make 1 + 1 + 1 + 8 = 11. The
  // completed "b" is left out.
  EXPECT_EQ(result.teamIssues.size(), 11);
  EXPECT_FALSE(result.workspaceID || result.workspaceName);
}

TEST_F(LinearGraphQLClientTest, WithoutAWorkspaceOnlyTheViewerIsRead) {
  scriptData("KelvaraLinearIssueTeams", object(R"({"viewer":{"id":"me","name":"Sam","organization":null}})"));
  const LinearFetchResult result = finish(client.assignedIssues(kAuthorization));
  // With no organization there are no teams, so the team list request is the only one.
  EXPECT_EQ(standin.log().size(), 1);
  EXPECT_EQ(result, (LinearFetchResult{QStringLiteral("Sam"), {}, {}, {}, {}, {}}));
}

TEST_F(LinearGraphQLClientTest, AFailingPageFailsTheWholeRefresh) {
  scriptTeams(5);
  scriptPage({issue("a")}, last());
  scriptPage({issue("b")}, last());
  // Announces a second page for t3, which is the request that meets the 500 scripted next.
  scriptPage({issue("c")}, more("x"));
  script("KelvaraLinearTeamOpenIssues", StandinAnswer::json(500, QByteArray("{}")));
  EXPECT_EQ(failureText(client.assignedIssues(kAuthorization)), QStringLiteral("Linear HTTP 500"));
  // The pages already read are dropped with the failure, and t4 and t5 are not asked.
  EXPECT_EQ(pageTeams(), (QStringList{"t1", "t2", "t3", "t3"}));

  // One broken issue loses its page, and the refresh with it.
  standin.clearLog();
  scriptTeams(2);
  // The second node has no identifier; the path below points at it with index 1, counted from
  // zero.
  scriptPage({issue("a"), object(R"({"id":"b","title":"t"})")}, last());
  try {
    finish(client.assignedIssues(kAuthorization));
    ADD_FAILURE();
  } catch (const DecodingError& e) {
    EXPECT_EQ(e.path, QStringLiteral("data.team.issues.nodes[1].identifier"));
  }
  // The page is decoded before the next team is requested, so t2 is not reached.
  EXPECT_EQ(pageTeams(), QStringList{"t1"});
}

TEST_F(LinearGraphQLClientTest, ReadsOneIssueInFull) {
  scriptData(
      "KelvaraLinearIssueDetail",
      QJsonObject{
          {QStringLiteral("issue"),
           issue("i-1", R"({"description":"Voir","comments":{"nodes":[{"id":"c","user":{"name":"Sam"}}]},
                                           "team":{"id":"t","members":{"nodes":[{"id":"m"}]}}})")}});
  const LinearIssue detail = finish(client.issueDetail(kAuthorization, QStringLiteral("i-1")));
  EXPECT_EQ(detail.description, QStringLiteral("Voir"));
  EXPECT_EQ(detail.comments.first().authorName, QStringLiteral("Sam"));
  EXPECT_EQ(detail.teamMembers.size(), 1);
  EXPECT_EQ(sent("KelvaraLinearIssueDetail").first()[QStringLiteral("variables")].toObject(),
            object(R"({"id":"i-1"})"));

  scriptData("KelvaraLinearIssueDetail", object(R"({"issue":null})"));
  EXPECT_EQ(failureText(client.issueDetail(kAuthorization, QStringLiteral("i-2"))),
            QStringLiteral("Ticket Linear introuvable."));
  // Data without an "issue" member counts as not found, like a null issue. Data that is null is a
  // malformed answer instead, checked last.
  scriptData("KelvaraLinearIssueDetail", {});
  EXPECT_EQ(failureText(client.issueDetail(kAuthorization, QStringLiteral("i-2"))),
            QStringLiteral("Ticket Linear introuvable."));
  script("KelvaraLinearIssueDetail", StandinAnswer::json(200, QByteArray(R"({"data":null})")));
  EXPECT_THROW(finish(client.issueDetail(kAuthorization, QStringLiteral("i-2"))), DecodingError);
}

TEST_F(LinearGraphQLClientTest, ChangesAnIssueOnlyWhenLinearConfirms) {
  // Builds the update's data with success and the issue set apart, so that a refusal can come with
  // or without a readable issue.
  const auto update = [](bool success, const QJsonValue& node) {
    return QJsonObject{{QStringLiteral("issueUpdate"),
                        QJsonObject{{QStringLiteral("success"), success}, {QStringLiteral("issue"), node}}}};
  };
  scriptData("KelvaraUpdateIssueState", update(true, issue("i", R"({"state":{"id":"s2","name":"Fait"}})")));
  EXPECT_EQ(
      finish(client.updateIssueState(kAuthorization, QStringLiteral("i"), QStringLiteral("s2"))).stateID,
      QStringLiteral("s2"));
  EXPECT_EQ(sent("KelvaraUpdateIssueState").first()[QStringLiteral("variables")].toObject(),
            object(R"({"id":"i","stateID":"s2"})"));
  scriptData("KelvaraUpdateIssueState", update(false, issue("i")));
  EXPECT_EQ(failureText(client.updateIssueState(kAuthorization, QStringLiteral("i"), QStringLiteral("s2"))),
            QStringLiteral("Linear n'a pas confirmé le changement d'état."));
  // The issue is decoded before success is looked at, so a refusal without an issue shows up as a
  // decoding error and not with the operation's own text.
  scriptData("KelvaraUpdateIssueState", update(false, QJsonValue()));
  EXPECT_THROW(finish(client.updateIssueState(kAuthorization, QStringLiteral("i"), QStringLiteral("s2"))),
               DecodingError);

  // Both answers are scripted ahead: the first call takes the confirmation and the second the
  // refusal.
  scriptData("KelvaraUpdateIssueAssignee", update(true, issue("i")));
  scriptData("KelvaraUpdateIssueAssignee", update(false, issue("i")));
  EXPECT_FALSE(
      finish(client.updateIssueAssignee(kAuthorization, QStringLiteral("i"), std::nullopt)).assigneeID);
  EXPECT_EQ(failureText(client.updateIssueAssignee(kAuthorization, QStringLiteral("i"), QStringLiteral("m"))),
            QStringLiteral("Linear n'a pas confirmé le changement d'assignation."));
  const QList<QJsonObject> assignments = sent("KelvaraUpdateIssueAssignee");
  // The null must be written out, since it is what clears the assignee; a missing member would
  // fail this comparison.
  EXPECT_EQ(assignments[0][QStringLiteral("variables")].toObject(),
            object(R"({"id":"i","assigneeID":null})"));
  EXPECT_EQ(assignments[1][QStringLiteral("variables")].toObject(), object(R"({"id":"i","assigneeID":"m"})"));
}

TEST_F(LinearGraphQLClientTest, PostsACommentAsWritten) {
  // The line break, quotes, accents, dash and emoji must all survive the JSON escaping and UTF-8
  // encoding unchanged.
  const QString body = QStringLiteral("Deux lignes\n\"citées\" — ça marche ✅");
  scriptData("KelvaraCreateComment", object(R"({"commentCreate":{"success":true}})"));
  // The second call sends the same comment but gets no confirmation, which must fail even though
  // the status is 200 and there are no errors.
  scriptData("KelvaraCreateComment", object(R"({"commentCreate":{"success":false}})"));
  finish(client.addComment(kAuthorization, QStringLiteral("i"), body));
  EXPECT_EQ(failureText(client.addComment(kAuthorization, QStringLiteral("i"), body)),
            QStringLiteral("Linear n'a pas confirmé le commentaire."));
  const QJsonObject input =
      sent("KelvaraCreateComment").first()[QStringLiteral("variables")][QStringLiteral("input")].toObject();
  EXPECT_EQ(input,
            (QJsonObject{{QStringLiteral("issueId"), QStringLiteral("i")}, {QStringLiteral("body"), body}}));
}

}  // namespace
