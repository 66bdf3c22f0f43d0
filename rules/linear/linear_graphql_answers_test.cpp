/*
 * Pins down how the Linear answer decoders treat good, partial and broken bodies. The tests feed
 * inline JSON through body() and either compare the decoded record or hand the decoding to
 * failurePath(), which turns a thrown DecodingError into the key path it carries. Comparing that
 * path, rather than just expecting a throw, proves that decoding stopped at the intended key and
 * not at a slip elsewhere in the sample. The tests keep no state between them, so their order does
 * not matter.
 */
#include "rules/linear/linear_graphql_answers.h"

#include <gtest/gtest.h>

#include <functional>

#include "rules/core/json.h"
#include "rules/core/testing/paris_zone.h"

namespace {

using namespace LinearGraphQL;

QJsonValue body(const char* json) { return Json::parse(json); }

// The key path the answer fails at, or "<decoded>".
QString failurePath(const std::function<void()>& decode) {
  // Only DecodingError is caught, so an exception of another type still reaches GoogleTest and
  // fails the test instead of passing for a path.
  try {
    decode();
  } catch (const DecodingError& e) {
    return e.path;
  }
  // Reached only when nothing was thrown, so a body that decodes against expectation shows up as
  // an ordinary string mismatch.
  return QStringLiteral("<decoded>");
}

TEST(LinearGraphQLAnswers, ReadsTheFirstErrorOfAnyAnswer) {
  const struct {
    const char* body;
    // A present but empty message and std::nullopt are different outcomes: an entry with an empty
    // message is still an error, while an empty or null list is none. QString() can stand for the
    // empty text because Qt compares null and empty strings as equal.
    std::optional<QString> message;
  } cases[] = {
      {R"({"data":null,"errors":[{"message":"A"},{"message":"B","path":["x"]}]})", QStringLiteral("A")},
      {R"({"errors":[{"message":""}]})", QString()},
      {R"({"data":{},"errors":[]})", std::nullopt},
      {R"({"data":{},"errors":null})", std::nullopt},
      {R"({"errors":[{"extensions":{}}]})", std::nullopt},
      {R"([{"message":"A"}])", std::nullopt},
      {R"("errors")", std::nullopt},
  };
  // Streaming the body into the failure message tells which row broke, as all rows share this one
  // check.
  for (const auto& c : cases) EXPECT_EQ(firstErrorMessage(body(c.body)), c.message) << c.body;
}

TEST(LinearGraphQLAnswers, EveryEnvelopeNeedsDataAndReadableErrors) {
  // An empty errors list does not make up for missing data, and null data counts as missing: both
  // fail at the same path.
  EXPECT_EQ(failurePath([] { decodeIssueTeams(body(R"({"errors":[]})")); }), QStringLiteral("data"));
  EXPECT_EQ(failurePath([] { decodeIssueDetail(body(R"({"data":null})"), kParis); }), QStringLiteral("data"));
  // The payload itself is complete, yet the unreadable errors entry fails the whole answer;
  // firstErrorMessage gives nothing for such a list instead of failing.
  EXPECT_EQ(failurePath([] {
              decodeCommentCreate(body(R"({"data":{"commentCreate":{"success":true}},
                                                          "errors":[{"code":1}]})"));
            }),
            QStringLiteral("errors[0].message"));
  EXPECT_TRUE(decodeCommentCreate(body(R"({"data":{"commentCreate":{"success":true}},"errors":[]})")));
  // A refusal is a decoded value, not a decoding failure.
  EXPECT_FALSE(decodeCommentCreate(body(R"({"data":{"commentCreate":{"success":false}}})")));
}

TEST(LinearGraphQLAnswers, ReadsTheViewerAndItsTeams) {
  const IssueTeamsAnswer alone = decodeIssueTeams(body(R"({"data":{"viewer":{"id":"v","name":"Élodie",
                                                                               "organization":null}}})"));
  EXPECT_EQ(alone.viewerID, QStringLiteral("v"));
  EXPECT_EQ(alone.viewerName, QStringLiteral("Élodie"));
  EXPECT_TRUE(alone.teams.isEmpty());
  const IssueTeamsAnswer teams = decodeIssueTeams(body(R"({"data":{"viewer":{"id":"v","organization":
      {"teams":{"nodes":[{"id":"t1","name":"A"},{"id":"t2"}]}}}}})"));
  EXPECT_FALSE(teams.viewerName);
  ASSERT_EQ(teams.teams.size(), 2);
  EXPECT_EQ(teams.teams[1].id, QStringLiteral("t2"));
  EXPECT_EQ(failurePath([] { decodeIssueTeams(body(R"({"data":{"viewer":{"organization":null}}})")); }),
            QStringLiteral("data.viewer.id"));
  // A null organization is accepted above as "no teams", but one that is present must carry its
  // teams.
  EXPECT_EQ(
      failurePath([] { decodeIssueTeams(body(R"({"data":{"viewer":{"id":"v","organization":{}}}})")); }),
      QStringLiteral("data.viewer.organization.teams"));
}

TEST(LinearGraphQLAnswers, ReadsOnePageOfATeamsIssues) {
  const TeamIssuesPage none = decodeTeamIssuesPage(body(R"({"data":{"team":null}})"), kParis);
  EXPECT_TRUE(none.nodes.isEmpty());
  EXPECT_FALSE(none.pageInfo);
  // hasNextPage and endCursor are kept as sent, even as true with a null cursor, so code that
  // pages through issues has to check both.
  const TeamIssuesPage open = decodeTeamIssuesPage(
      body(R"({"data":{"team":{"issues":{"nodes":[{"id":"a","identifier":"E-1","title":"t"}],
                                         "pageInfo":{"hasNextPage":true,"endCursor":null}}}}})"),
      kParis);
  ASSERT_EQ(open.nodes.size(), 1);
  EXPECT_TRUE(open.pageInfo && open.pageInfo->hasNextPage && !open.pageInfo->endCursor);
  // One broken issue loses the whole page.
  EXPECT_EQ(failurePath([] {
              // Path indexes count from zero: the second of the three issues lacks its identifier,
              // hence nodes[1].
              decodeTeamIssuesPage(body(R"({"data":{"team":{"issues":{"nodes":[
                  {"id":"a","identifier":"E-1","title":"t"},{"id":"b","title":"t"},
                  {"id":"c","identifier":"E-3","title":"t"}]}}}})"),
                                   kParis);
            }),
            QStringLiteral("data.team.issues.nodes[1].identifier"));
  // An empty pageInfo is not read as the struct's default of false; once the object is there, it
  // must say whether another page follows.
  EXPECT_EQ(failurePath([] {
              decodeTeamIssuesPage(body(R"({"data":{"team":{"issues":{"nodes":[],"pageInfo":{}}}}})"),
                                   kParis);
            }),
            QStringLiteral("data.team.issues.pageInfo.hasNextPage"));
}

TEST(LinearGraphQLAnswers, TurnsTeamsIntoContexts) {
  EXPECT_TRUE(decodeTeamContexts(body(R"({"data":{"viewer":{"organization":null}}})")).isEmpty());
  const QList<LinearTeamContext> teams =
      decodeTeamContexts(body(R"({"data":{"viewer":{"organization":{"teams":
      {"nodes":[{"id":"t","name":"Moteur","members":{"nodes":[{"id":"m","displayName":"Sam"}]},
        "states":{"nodes":[{"id":"a","name":"A","position":2},{"id":"b","name":"B"},{"id":"c","name":"C","position":1},
                            {"id":"d","name":"D","position":-1},{"id":"e","name":"E","position":1}]},
        "projects":{"nodes":[{"id":"p","name":"Refonte"}]},"labels":{"nodes":[]}},
       {"id":"u","key":"UX","name":"UX","members":{"nodes":[]},"states":{"nodes":[]},"projects":{"nodes":[]},
        "labels":{"nodes":[{"id":"l","name":"bug"}]}}]}}}}})"));
  ASSERT_EQ(teams.size(), 2);
  // States come out by position, not as sent. The input a=2, b=none, c=1, d=-1, e=1 becomes d, b,
  // c, e, a: the state without a position sorts where 0 would, yet keeps no position, and the tied
  // c and e stay in the order sent.
  const LinearTeamContext expected{QStringLiteral("t"),
                                   std::nullopt,
                                   QStringLiteral("Moteur"),
                                   {{QStringLiteral("m"), std::nullopt, QStringLiteral("Sam"), std::nullopt}},
                                   {{QStringLiteral("d"), QStringLiteral("D"), std::nullopt, -1.0},
                                    {QStringLiteral("b"), QStringLiteral("B"), std::nullopt, std::nullopt},
                                    {QStringLiteral("c"), QStringLiteral("C"), std::nullopt, 1.0},
                                    {QStringLiteral("e"), QStringLiteral("E"), std::nullopt, 1.0},
                                    {QStringLiteral("a"), QStringLiteral("A"), std::nullopt, 2.0}},
                                   {{QStringLiteral("p"), QStringLiteral("Refonte")}},
                                   {}};
  EXPECT_EQ(teams[0], expected);
  EXPECT_EQ(teams[1].key, QStringLiteral("UX"));

  // Leaving members out fails, whereas the second team above shows that an empty members list is
  // fine.
  EXPECT_EQ(failurePath([] {
              decodeTeamContexts(body(R"({"data":{"viewer":{"organization":{"teams":{"nodes":[
                  {"id":"t","name":"n","states":{"nodes":[]},"projects":{"nodes":[]},"labels":{"nodes":[]}}]}}}}})"));
            }),
            QStringLiteral("data.viewer.organization.teams.nodes[0].members"));
  // An error in a nested list carries both indexes, the team's and the project's.
  EXPECT_EQ(failurePath([] {
              decodeTeamContexts(body(R"({"data":{"viewer":{"organization":{"teams":{"nodes":[
                  {"id":"t","name":"n","members":{"nodes":[]},"states":{"nodes":[]},"projects":{"nodes":[{"id":"p"}]},
                   "labels":{"nodes":[]}}]}}}}})"));
            }),
            QStringLiteral("data.viewer.organization.teams.nodes[0].projects.nodes[0].name"));
}

TEST(LinearGraphQLAnswers, ReadsTheDetailAndTheUpdatedIssue) {
  // A null issue and an absent one both mean that there is none; neither is a failure, unlike
  // missing data.
  EXPECT_FALSE(decodeIssueDetail(body(R"({"data":{"issue":null}})"), kParis));
  EXPECT_FALSE(decodeIssueDetail(body(R"({"data":{}})"), kParis));
  EXPECT_EQ(
      decodeIssueDetail(body(R"({"data":{"issue":{"id":"i","identifier":"E-1","title":"t"}}})"), kParis)->id,
      QStringLiteral("i"));

  const IssueUpdateAnswer refused = decodeIssueUpdate(
      body(R"({"data":{"issueUpdate":{"success":false,"issue":{"id":"i","identifier":"E-1","title":"t"}}}})"),
      kParis);
  EXPECT_FALSE(refused.success);
  EXPECT_EQ(refused.issue.identifier, QStringLiteral("E-1"));
  // The flag does not make up for the issue either: success is true here, and the null issue still
  // fails.
  EXPECT_EQ(failurePath([] {
              decodeIssueUpdate(body(R"({"data":{"issueUpdate":{"success":true,"issue":null}}})"), kParis);
            }),
            QStringLiteral("data.issueUpdate.issue"));
}

}  // namespace
