/*
 * Tests the model's records apart from the GraphQL answers: the issue, the workspace, the team
 * context and the team member. Round trips write a record to JSON and read it back, and the
 * strictness tests damage a minimal valid object and compare the key path of the failure. The
 * remaining tests cover equality, the issue shown as a quest, and which name stands for a
 * workspace or a colleague.
 */
#include "rules/linear/linear_issue.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include "rules/core/testing/paris_zone.h"
#include "rules/linear/linear_team_context.h"
#include "rules/linear/linear_workspace.h"
#include "rules/quest/record_test_support.h"

namespace {

// Milliseconds are kept when the text has them, which the round trip needs to compare a time such
// as 12:34:56.789.
QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

// The values are given by position, so they must follow the order of the fields in LinearIssue;
// two neighbouring texts swapped by mistake would still compile. Labels, attachments, comments and
// states each pair a filled element with a sparser one, so absent members go through the round
// trip as well.
LinearIssue fullIssue() {
  return {QStringLiteral("iss-1"),
          QStringLiteral("ENG-42"),
          QStringLiteral("Réparer la synchro"),
          QStringLiteral("Voir ![](https://uploads.linear.app/a/b)"),
          QUrl(QStringLiteral("https://linear.app/acme/issue/ENG-42")),
          QStringLiteral("t-1"),
          QStringLiteral("Moteur"),
          QStringLiteral("s-2"),
          QStringLiteral("En cours"),
          QStringLiteral("started"),
          2,
          QStringLiteral("u-1"),
          QStringLiteral("Élodie"),
          QStringLiteral("Sam"),
          QStringLiteral("sam@acme.io"),
          QStringLiteral("Refonte"),
          QStringLiteral("Cycle 7"),
          {{QStringLiteral("l-1"), QStringLiteral("bug"), QStringLiteral("#eb5757")},
           {QStringLiteral("l-2"), QStringLiteral("ux"), std::nullopt}},
          {{QStringLiteral("a-1"), QStringLiteral("spec.pdf"),
            QUrl(QStringLiteral("https://d.example/spec?x=1&y=%2F"))},
           {QStringLiteral("a-2"), std::nullopt, std::nullopt}},
          {{QStringLiteral("c-1"), QStringLiteral("Bien vu"), QStringLiteral("Sam"),
            utc("2024-05-01T12:34:56.789Z")},
           {QStringLiteral("c-2"), QString(), std::nullopt, std::nullopt}},
          {{QStringLiteral("s-1"), QStringLiteral("À faire"), QStringLiteral("unstarted"), -1.5},
           {QStringLiteral("s-2"), QStringLiteral("En cours"), std::nullopt, std::nullopt}},
          {{QStringLiteral("u-1"), QStringLiteral("Élodie D."), QStringLiteral("Élodie"), std::nullopt}},
          utc("2024-05-02T08:00:00.001Z"),
          utc("2024-05-09T22:00:00.000Z")};
}

// The smallest object the tests decode with success. The lists are empty but present, as removing
// comments or nulling teamMembers makes decoding fail.
QJsonObject minimalJson() {
  return Json::parse(R"({"id":"i","identifier":"ENG-1","title":"T","priority":0,"labels":[],"attachments":[],
                         "comments":[],"workflowStates":[],"teamMembers":[]})")
      .toObject();
}

// The key path a decoding fails at, or "<decoded>".
QString failurePath(const QJsonValue& json) {
  // The decoded issue is dropped, since only the failure matters. With an empty root path the
  // reported path starts at the member itself, as in "comments[1].body".
  try {
    LinearIssue::decode(json, QString(), kParis);
  } catch (const DecodingError& e) {
    return e.path;
  }
  return QStringLiteral("<decoded>");
}

TEST(LinearIssue, RoundTripsThroughItsJsonForm) {
  const LinearIssue issue = fullIssue();
  const QJsonValue json = toJson(issue);
  // The JSON goes through its text form, not just through QJsonValue, so anything lost in
  // serializing would show.
  EXPECT_EQ(LinearIssue::decode(Json::parse(Json::serialize(json)), QString(), kParis), issue);
  // The due date is written as a full instant in UTC, not as a bare day, so reading it back does
  // not depend on the zone.
  EXPECT_EQ(json[QStringLiteral("dueDate")].toString(), QStringLiteral("2024-05-09T22:00:00.000Z"));
  // The second attachment has no title or URL, and such members are left out rather than written
  // as null.
  EXPECT_EQ(json[QStringLiteral("attachments")][1].toObject().keys(), QStringList{QStringLiteral("id")});

  const LinearIssue bare = LinearIssue::decode(minimalJson(), QString(), kParis);
  // Empty lists and a priority of 0 are written, absent optional members are not, so the names are
  // those of minimalJson(). They are listed alphabetically, the order in which QJsonObject keeps
  // its keys.
  EXPECT_EQ(memberNames(toJson(bare)), (QStringList{"attachments", "comments", "id", "identifier", "labels",
                                                    "priority", "teamMembers", "title", "workflowStates"}));
}

TEST(LinearIssue, DecodingIsStrictAndNamesTheKey) {
  // For these optional members an explicit null must decode to the same issue as leaving the key
  // out.
  QJsonObject nulls = minimalJson();
  for (const char* key : {"description", "url", "teamID", "assigneeID", "updatedAt", "dueDate"})
    nulls.insert(QString::fromLatin1(key), QJsonValue::Null);
  EXPECT_EQ(LinearIssue::decode(nulls, QString(), kParis),
            LinearIssue::decode(minimalJson(), QString(), kParis));

  QJsonObject day = minimalJson();
  day.insert(QStringLiteral("dueDate"), QStringLiteral("2024-05-10"));
  day.insert(QStringLiteral("updatedAt"), QStringLiteral("2024-05-01T12:00:00Z"));
  const LinearIssue dated = LinearIssue::decode(day, QString(), kParis);
  // The bare day is midnight in Paris, at UTC+2 in May, so it falls at 22:00 UTC on the 9th.
  EXPECT_EQ(dated.dueDate, utc("2024-05-09T22:00:00Z"));
  EXPECT_EQ(dated.updatedAt, utc("2024-05-01T12:00:00Z"));

  // A valid comment placed first in its row, so that the failure has to be reported at index 1 and
  // not 0.
  const QJsonObject comment{{QStringLiteral("id"), QStringLiteral("c")}, {QStringLiteral("body"), QString()}};
  // Lists are plain arrays here, without the `nodes` level of the GraphQL answer, so a path reads
  // "labels[0].name". A comment's body is required in this form, although a GraphQL comment may
  // lack it.
  const struct {
    const char* key;
    QJsonValue value;  // Undefined: the member is removed
    const char* path;
  } cases[] = {
      {"comments", QJsonValue::Undefined, "comments"},
      {"teamMembers", QJsonValue::Null, "teamMembers"},
      {"priority", 2.5, "priority"},
      {"priority", QStringLiteral("2"), "priority"},
      {"url", QString(), "url"},
      {"url", QStringLiteral("https://exa mple.com"), "url"},
      {"dueDate", QStringLiteral("10/05/2024"), "dueDate"},
      {"title", 3, "title"},
      {"comments", QJsonArray{comment, QJsonObject{{QStringLiteral("id"), QStringLiteral("d")}}},
       "comments[1].body"},
      {"labels", QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("l")}}}, "labels[0].name"},
      {"workflowStates",
       QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("s")},
                              {QStringLiteral("name"), QStringLiteral("x")},
                              {QStringLiteral("position"), QStringLiteral("1")}}},
       "workflowStates[0].position"},
  };
  for (const auto& c : cases) {
    // Each row damages its own copy, so a path can come only from that row's change.
    QJsonObject broken = minimalJson();
    if (c.value.isUndefined()) {
      broken.remove(QString::fromLatin1(c.key));
    } else {
      broken.insert(QString::fromLatin1(c.key), c.value);
    }
    EXPECT_EQ(failurePath(broken), QString::fromLatin1(c.path)) << c.key;
  }
}

TEST(LinearIssue, EqualityCoversEveryField) {
  const LinearIssue issue = fullIssue();
  LinearIssue other = issue;
  EXPECT_EQ(other, issue);
  // The change sits inside a list element, so equality has to compare the elements field by field.
  other.comments[1].body = QStringLiteral("autre");
  EXPECT_NE(other, issue);
  // Resetting the copy before each change leaves a single cause for every inequality.
  other = issue;
  // This state had no position, and an absent position must differ from 0.
  other.workflowStates[1].position = 0.0;
  EXPECT_NE(other, issue);
  other = issue;
  // Only the case of the first letter differs.
  other.title = QStringLiteral("réparer la synchro");
  EXPECT_NE(other, issue);
}

TEST(LinearIssue, ShowsAsAOneHourQuestAtItsDueDateOrNow) {
  LinearIssue issue = fullIssue();
  const QDateTime now = utc("2024-05-03T09:00:00Z");
  // The expected value is built by the same factory, so the comparison checks what the issue hands
  // over: an id prefixed with "linear:", the identifier followed by the title, the start and a
  // length of 60 minutes.
  const auto expected = [&](const QDateTime& start) {
    return QuestDisplayTitles::make(QStringLiteral("linear:iss-1"),
                                    QStringLiteral("ENG-42 Réparer la synchro"), Instant::fromDateTime(start),
                                    60, std::nullopt, RPGMode::comic, kParis);
  };
  // now lies six days before the due date, so a start taken from the wrong one would show.
  EXPECT_EQ(issue.questDisplayTitle(RPGMode::comic, now, kParis), expected(*issue.dueDate));
  EXPECT_EQ(issue.questDisplayTitle(RPGMode::comic, now, kParis).realName,
            QStringLiteral("ENG-42 Réparer la synchro"));
  // Without a due date the quest starts at now.
  issue.dueDate.reset();
  EXPECT_EQ(issue.questDisplayTitle(RPGMode::comic, now, kParis), expected(now));
}

TEST(LinearWorkspace, LabelIsTheTrimmedNameElseTheId) {
  const struct {
    std::optional<QString> name;
    const char* label;
  } cases[] = {
      {std::nullopt, "w-1"},
      {QString(), "w-1"},
      {QStringLiteral(" \n\t"), "w-1"},
      {QStringLiteral("  Acme \n"), "Acme"},
  };
  for (const auto& c : cases) {
    // The name is trimmed before the test for emptiness, so one made of whitespace gives way to
    // the id. The outer parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((LinearWorkspace{QStringLiteral("w-1"), c.name, {}, {}, {}}).label(),
              QString::fromLatin1(c.label));
  }
}

TEST(LinearWorkspace, RoundTripsAndReadsTheBackendDates) {
  // The last value is false rather than absent, and the round trip has to keep that difference.
  const LinearWorkspace workspace{QStringLiteral("w"), QStringLiteral("Acme"), std::nullopt,
                                  utc("2024-05-01T12:00:00.000Z"), false};
  EXPECT_EQ(LinearWorkspace::decode(toJson(workspace), QString(), kParis), workspace);
  // A date without milliseconds is accepted, and so is a null in an optional member.
  const auto json = Json::parse(R"({"id":"w","connectedAt":"2024-05-01T12:00:00Z","selected":null})");
  EXPECT_EQ(LinearWorkspace::decode(json, QString(), kParis).connectedAt, utc("2024-05-01T12:00:00Z"));
  // With the rest absent, the id is the only member written.
  EXPECT_EQ(memberNames(toJson(LinearWorkspace{QStringLiteral("w"), {}, {}, {}, {}})), QStringList{"id"});
}

TEST(LinearTeamContext, RoundTripsAndRequiresItsLists) {
  // The last list is empty, and the round trip must bring it back as an empty list, since a
  // missing list is refused.
  const LinearTeamContext team{
      QStringLiteral("t"),
      std::nullopt,
      QStringLiteral("Moteur"),
      {{QStringLiteral("m"), {}, QStringLiteral("Sam"), {}}},
      {{QStringLiteral("s"), QStringLiteral("Fait"), QStringLiteral("completed"), 3.0}},
      {{QStringLiteral("p"), QStringLiteral("Refonte")}},
      {}};
  EXPECT_EQ(fromJson<LinearTeamContext>(toJson(team)), team);
  EXPECT_EQ(decodeFailurePath<LinearTeamContext>(without(toJson(team), QStringLiteral("projects"))),
            QStringLiteral("projects"));
  // A member needs at least an id; the empty object fails there, and the path gives its index in
  // the list.
  EXPECT_EQ(decodeFailurePath<LinearTeamContext>(R"({"id":"t","name":"n","members":[{}],"workflowStates":[],
                                                     "projects":[],"labels":[]})"),
            QStringLiteral("members[0].id"));
}

}  // namespace

// A colleague is named to the user by the full name before the handle, and
// a blank field counts as none (unlike the label menus match on).
TEST(LinearTeamMember, IsShownByTheFullNameBeforeTheHandle) {
  using Opt = std::optional<QString>;
  // A member with no name, handle or email yields this empty optional, not its id.
  const Opt none;
  const struct {
    Opt name, displayName, email;
    Opt shown;
  } cases[] = {
      {QStringLiteral("Claire Martin"), QStringLiteral("claire"), QStringLiteral("c@x.io"), QStringLiteral("Claire Martin")},
      {QStringLiteral("  "), QStringLiteral("claire"), none, QStringLiteral("claire")},
      {none, QStringLiteral(" claire "), none, QStringLiteral("claire")},
      {none, QString(), QStringLiteral("c@x.io"), QStringLiteral("c@x.io")},
      {none, none, none, none},
  };
  for (const auto& c : cases) {
    const LinearTeamMember member{QStringLiteral("m"), c.name, c.displayName, c.email};
    // Each field is trimmed before it is judged: "  " is passed over for the handle, and " claire
    // " is shown as "claire". An empty handle gives way to the email.
    EXPECT_EQ(member.shownName(), c.shown) << c.name.value_or("-").toStdString();
  }
  // The label keeps its own rule: the handle first, an empty one counting.
  EXPECT_EQ((LinearTeamMember{QStringLiteral("m"), QStringLiteral("Claire Martin"), QStringLiteral("claire"), {}}).label(),
            QStringLiteral("claire"));
}
