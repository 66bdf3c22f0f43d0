// linear-pictures, linear-select and pkce-challenge, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// Both parameters are pasted in as raw JSON, so a description brings its own quotes or is the word
// null. The other keys are fixed, which leaves the two under test as the only difference between
// cases.
QByteArray issueWith(const QByteArray& attachments, const QByteArray& description) {
  return R"({"id":"i","identifier":"E-1","title":"t","priority":0,"labels":[],"comments":[],"workflowStates":[],)"
         R"("teamMembers":[],"attachments":)" +
         attachments + R"(,"description":)" + description + "}";
}

TEST(LinearPicturesCommand, ListsPicturesAndFileAttachments) {
  const struct {
    QByteArray attachments;
    QByteArray description;
    QByteArray out;
  } cases[] = {
      {R"([{"id":"a","title":"CAPTURE.pdf","url":"https://d.example/a"},{"id":"b","title":"spec.pdf",)"
       R"("url":"https://uploads.linear.app/b"},{"id":"c","title":"Plan"}])",
       R"j("voir https://d.example/a, et ![](https://d.example/doc.pdf)")j",
       R"({"imageURLs":["https://d.example/a","https://d.example/doc.pdf"],"fileAttachments":["b"]})"},
      {R"([{"id":"h","title":"photo.HEIC","url":"https://uploads.linear.app/h"}])", "null",
       R"({"imageURLs":["https://uploads.linear.app/h"],"fileAttachments":[]})"},
      {"[]", R"("https://d.example/x?a=1&amp;b=2&content-type=image\u002Fpng;")",
       R"({"imageURLs":["https://d.example/x?a=1&b=2&content-type=image/png"],"fileAttachments":[]})"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome r =
        dev_run::run({QStringLiteral("linear-pictures")}, issueWith(c.attachments, c.description));
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.out, c.out + "\n");
  }
}

TEST(LinearPicturesCommand, FailsWithTheKeyPath) {
  // Written out by hand because issueWith always supplies "comments", the key whose absence the
  // error has to name.
  const dev_run::Outcome r =
      dev_run::run({QStringLiteral("linear-pictures")},
                   R"({"id":"i","identifier":"E-1","title":"t","priority":0,"labels":[],"attachments":[],)"
                   R"("workflowStates":[],"teamMembers":[]})");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("comments")) << r.err.constData();
  // An empty url is an error, unlike the absent one accepted above, and the message gives the
  // index of the attachment.
  const dev_run::Outcome badUrl =
      dev_run::run({QStringLiteral("linear-pictures")}, issueWith(R"([{"id":"a","url":""}])", "null"));
  EXPECT_EQ(badUrl.status, 1);
  EXPECT_TRUE(badUrl.err.contains("attachments[0].url")) << badUrl.err.constData();
}

// Runs the command as viewer "me" at a fixed time, noon UTC on 20 May 2024, from which the ages in
// the tests below are counted.
QJsonObject select(const QByteArray& nodes) {
  const dev_run::Outcome r =
      dev_run::run({QStringLiteral("linear-select"), QStringLiteral("--viewer"), QStringLiteral("me"),
                    QStringLiteral("--now"), QStringLiteral("2024-05-20T12:00:00Z"), QStringLiteral("--tz"),
                    QStringLiteral("Europe/Paris")},
                   nodes);
  EXPECT_EQ(r.status, 0) << r.err.constData();
  return QJsonDocument::fromJson(r.out).object();
}

// Finished issues are kept for 14 days, the limit included: done14, at 14:00+02:00 on 6 May, is
// 12:00 UTC and exactly 14 days old, while done15 is a day too old. A state without a type is
// judged by its name, as with "Terminé". An undated finished issue is kept and comes last.
TEST(LinearSelectCommand, SelectsTheThreeLists) {
  const QJsonObject lists = select(R"([
    {"id":"open","identifier":"E-1","title":"t","assignee":{"id":"me"},"updatedAt":"2024-05-17T12:00:00.000Z"},
    {"id":"done13","identifier":"E-2","title":"t","assignee":{"id":"me"},"state":{"type":"completed"},
     "updatedAt":"2024-05-07T12:00:00.000Z"},
    {"id":"done14","identifier":"E-3","title":"t","assignee":{"id":"me"},"state":{"name":"Terminé"},
     "updatedAt":"2024-05-06T14:00:00.000+02:00"},
    {"id":"done15","identifier":"E-4","title":"t","assignee":{"id":"me"},"state":{"name":"À livrer"},
     "updatedAt":"2024-05-05T12:00:00.000Z"},
    {"id":"undated","identifier":"E-5","title":"t","assignee":{"id":"me"},"state":{"type":"canceled"}},
    {"id":"doing","identifier":"E-6","title":"t","assignee":{"id":"you","displayName":""},
     "state":{"type":"Completed","name":"Doing"},"updatedAt":"2024-05-19T12:00:00.000Z"},
    {"id":"nobody","identifier":"E-7","title":"t","dueDate":"2024-05-01","state":{"type":"completed",
     "name":"In Progress"}}
  ])");
  EXPECT_EQ(lists.value(QStringLiteral("issues")).toArray(), (QJsonArray{"open"}));
  EXPECT_EQ(lists.value(QStringLiteral("recentDoneIssues")).toArray(),
            (QJsonArray{"done13", "done14", "undated"}));
  // Newest first: doing is from 19 May and open from 17 May. The type "Completed" with a capital
  // does not count as finished, so doing is still open; it is assigned to someone else, which
  // keeps it out of "issues".
  EXPECT_EQ(lists.value(QStringLiteral("teamIssues")).toArray(), (QJsonArray{"doing", "open"}));
}

// Nodes 0 to 9 have no updatedAt and the other 120 do, so the limit falls exactly between the two
// groups. Some dated nodes share a minute, such as 10 and 70, but all of them fit, so the order
// among equals does not matter.
TEST(LinearSelectCommand, KeepsTheHundredAndTwentyNewestOpenIssues) {
  QJsonArray nodes;
  for (int i = 0; i < 130; ++i) {
    QJsonObject node{{QStringLiteral("id"), QString::number(i)},
                     {QStringLiteral("identifier"), QStringLiteral("E-%1").arg(i)},
                     {QStringLiteral("title"), QStringLiteral("t")},
                     {QStringLiteral("assignee"), QJsonObject{{QStringLiteral("id"), QStringLiteral("me")}}}};
    // The minute is padded to two digits to stay valid ISO 8601: node 65 gives 65 % 60 = 5,
    // written "05".
    if (i >= 10)
      node.insert(QStringLiteral("updatedAt"),
                  QStringLiteral("2024-05-01T10:%1:00.000Z").arg(i % 60, 2, 10, QLatin1Char('0')));
    nodes.append(node);
  }
  const QJsonObject lists = select(QJsonDocument(nodes).toJson());
  const QJsonArray issues = lists.value(QStringLiteral("issues")).toArray();
  ASSERT_EQ(issues.size(), 120);
  // Undated issues rank behind the dated ones and are the first to be cut.
  EXPECT_FALSE(issues.contains(QStringLiteral("0")));
  // The limit of 120 does not apply to the team's list, which keeps all 130.
  EXPECT_EQ(lists.value(QStringLiteral("teamIssues")).toArray().size(), 130);
}

// The first node is valid, so the index in the path must be 1; the priority 2.5 fails because it
// is not a whole number.
TEST(LinearSelectCommand, RefusesABrokenNodeWithItsPath) {
  const dev_run::Outcome r = dev_run::run(
      {QStringLiteral("linear-select"), QStringLiteral("--viewer"), QStringLiteral("me"),
       QStringLiteral("--now"), QStringLiteral("2024-05-20T12:00:00Z"), QStringLiteral("--tz"),
       QStringLiteral("UTC")},
      R"([{"id":"a","identifier":"E-1","title":"t"},{"id":"b","identifier":"E-2","title":"t","priority":2.5}])");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("[1].priority")) << r.err.constData();
}

// The verifier and challenge are the example pair of RFC 7636. The second input ends in a newline,
// as piped text often does, and must give the same challenge, so the newline may not enter the
// hash.
TEST(PkceChallengeCommand, GivesTheS256ChallengeOfTheVerifier) {
  for (const QByteArray& input : {QByteArray("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
                                  QByteArray("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk\n")}) {
    const dev_run::Outcome r = dev_run::run({QStringLiteral("pkce-challenge")}, input);
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.out, QByteArray("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM\n"));
  }
  // One case for each rule: no input, fewer than the 43 characters a verifier must have, and 43
  // characters of which none is in the permitted alphabet.
  for (const QByteArray& refused : {QByteArray(), QByteArray("short"), QByteArray(43, '+')}) {
    const dev_run::Outcome r = dev_run::run({QStringLiteral("pkce-challenge")}, refused);
    EXPECT_EQ(r.status, 1) << refused.constData();
    EXPECT_TRUE(r.out.isEmpty());
  }
}

}  // namespace

// With a block of 60 minutes, 10:07 is rounded up to 10:15. From 17:30 the block would end at
// 18:30, too late in the day, so it moves to 09:00 the next morning. From 08:00 the search begins
// at 09:00: a quest of an hour there pushes the block to 10:00. The last quest starts at 08:00
// UTC, which is 09:00 in Paris, and even with a duration of 0 it takes that slot, leaving 09:15.
TEST(WorkBlockStartCommand, ProposesTheFirstFreeQuarterHour) {
  const struct {
    const char* from;
    QByteArray quests;
    QByteArray out;
  } cases[] = {
      {"2026-03-10T10:07:00+01:00", "[]", "2026-03-10T10:15:00+01:00\n"},
      {"2026-03-10T17:30:00+01:00", "[]", "2026-03-11T09:00:00+01:00\n"},
      {"2026-03-10T08:00:00+01:00", R"([{"start":"2026-03-10T09:00:00+01:00","durationMin":60}])",
       "2026-03-10T10:00:00+01:00\n"},
      {"2026-03-10T08:00:00+01:00", R"([{"start":"2026-03-10T08:00:00Z","durationMin":0}])",
       "2026-03-10T09:15:00+01:00\n"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome r =
        dev_run::run({QStringLiteral("work-block-start"), QStringLiteral("--from"),
                      QString::fromLatin1(c.from), QStringLiteral("--duration"), QStringLiteral("60"),
                      QStringLiteral("--tz"), QStringLiteral("Europe/Paris")},
                     c.quests);
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_EQ(r.out, c.out) << c.from;
  }
  // A duration that is not a number must fail; the exact status is left open.
  const dev_run::Outcome bad =
      dev_run::run({QStringLiteral("work-block-start"), QStringLiteral("--from"),
                    QStringLiteral("2026-03-10T08:00:00+01:00"), QStringLiteral("--duration"),
                    QStringLiteral("soon"), QStringLiteral("--tz"), QStringLiteral("Europe/Paris")},
                   "[]");
  EXPECT_NE(bad.status, 0);
}
