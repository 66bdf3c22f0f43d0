/*
 * Checks how one issue node of Linear's GraphQL answer is decoded and then turned into the model's
 * issue. The first test starts from a valid node, changes one member per row, and compares the key
 * path where decoding stops or runs a check on the decoded record. The second decodes whole JSON
 * texts and looks at what issue() makes of them. Dates are read in kParis throughout, so a bare
 * day falls on the evening before in UTC.
 */
#include "rules/linear/linear_issue_node.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

#include "rules/core/json.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// A text that cannot be read gives an invalid date rather than an error, so a typo in an expected
// date shows up only in the comparison. An offset in the text is honoured before the move to UTC.
QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

// A node as the team page selects it, with a member no record lists (a
// miscased one, which never stands for "identifier").
QJsonObject pageNode() {
  // The first row of the table relies on what is left out here: description, creator, project,
  // cycle and the lists. Adding one of them would break its absence check.
  return Json::
      parse(R"({"id":"i-1","identifier":"ENG-1","Identifier":"X","title":"Titre","url":"https://linear.app/a/issue/ENG-1",
    "priority":3,"updatedAt":"2024-05-01T12:34:56.789Z","dueDate":"2024-05-10",
    "assignee":{"id":"u-1","name":"Élodie Durand","displayName":"elodie","email":"e@acme.io"},
    "state":{"id":"s-1","name":"Todo","type":"unstarted"},"team":{"id":"t-1","name":"Moteur"}})")
          .toObject();
}

// toObject() turns any JSON value that is not an object into an empty object, so only object texts
// belong here.
QJsonObject parsed(const char* json) { return Json::parse(json).toObject(); }

// The key path the node fails at, or "<decoded>" after running check.
QString outcome(const QJsonObject& node, const std::function<void(const LinearIssueNode&)>& check) {
  // The root path "node" starts every path the table expects, as in "node.labels.nodes[0].name".
  // Only DecodingError is turned into a path; another exception leaves the helper and fails the
  // test.
  try {
    const LinearIssueNode decoded = LinearIssueNode::decode(node, QStringLiteral("node"), kParis);
    // Rows that expect a failure carry a null check, and calling an empty std::function would
    // throw. If such a row decodes after all, "<decoded>" is returned and the path comparison
    // reports it.
    if (check) check(decoded);
  } catch (const DecodingError& e) {
    return e.path;
  }
  return QStringLiteral("<decoded>");
}

TEST(LinearIssueNode, DecodesStrictlyWithAbsentAndNullAlike) {
  using Node = const LinearIssueNode&;
  // Each row alters a single member of pageNode(). A null record and an empty one are told apart:
  // a null assignee is absent, while an empty state object is present with its three fields
  // absent.
  const struct {
    const char* what;
    const char* key;
    QJsonValue value;  // Undefined: removed
    const char* path;  // "<decoded>" when it decodes
    std::function<void(Node)> check;
  } cases[] = {
      {"the page's fields", "title", QStringLiteral("Titre"), "<decoded>",
       [](Node n) {
         EXPECT_EQ(n.priority, 3);
         EXPECT_EQ(n.updatedAt, utc("2024-05-01T12:34:56.789Z"));
         // The bare day 2024-05-10 means midnight in Paris, which is two hours ahead of UTC in
         // May, hence 22:00 on the 9th.
         EXPECT_EQ(n.dueDate, utc("2024-05-09T22:00:00Z"));
         EXPECT_EQ(n.assignee->displayName, QStringLiteral("elodie"));
         // The team itself is in the node, but its states and members are not, so the record is
         // present while both of its lists stay absent rather than empty.
         EXPECT_FALSE(n.description || n.creator || n.projectName || n.cycleName || n.labels ||
                      n.attachments || n.comments || n.team->states || n.team->members);
       }},
      {"null assignee", "assignee", QJsonValue::Null, "<decoded>", [](Node n) { EXPECT_FALSE(n.assignee); }},
      {"missing assignee", "assignee", QJsonValue::Undefined, "<decoded>",
       [](Node n) { EXPECT_FALSE(n.assignee); }},
      {"null url", "url", QJsonValue::Null, "<decoded>", [](Node n) { EXPECT_FALSE(n.url); }},
      {"null due date", "dueDate", QJsonValue::Null, "<decoded>", [](Node n) { EXPECT_FALSE(n.dueDate); }},
      {"null project", "project", QJsonValue::Null, "<decoded>", [](Node n) { EXPECT_FALSE(n.projectName); }},
      {"empty state", "state", QJsonObject(), "<decoded>",
       [](Node n) { EXPECT_TRUE(n.state && !n.state->id && !n.state->name && !n.state->type); }},
      {"named user only", "assignee", parsed(R"({"name":"Sam"})"), "<decoded>",
       [](Node n) {
         // The row replaces the whole assignee instead of merging into it, so the id, display name
         // and email of pageNode() are gone.
         EXPECT_TRUE(n.assignee->name && !n.assignee->id && !n.assignee->displayName && !n.assignee->email);
       }},
      {"empty labels", "labels", parsed(R"({"nodes":[]})"), "<decoded>",
       [](Node n) { EXPECT_TRUE(n.labels && n.labels->isEmpty()); }},
      {"null labels", "labels", QJsonValue::Null, "<decoded>", [](Node n) { EXPECT_FALSE(n.labels); }},
      {"whole position", "team", parsed(R"({"states":{"nodes":[{"id":"s","name":"x","position":3}]}})"),
       "<decoded>", [](Node n) { EXPECT_EQ(n.team->states->first().position, 3.0); }},
      {"no identifier", "identifier", QJsonValue::Undefined, "node.identifier", nullptr},
      {"null title", "title", QJsonValue::Null, "node.title", nullptr},
      {"fractional priority", "priority", 2.5, "node.priority", nullptr},
      {"priority as text", "priority", QStringLiteral("2"), "node.priority", nullptr},
      {"empty url", "url", QString(), "node.url", nullptr},
      {"unreadable due date", "dueDate", QStringLiteral("2024-05-10T00:00:00Z"), "node.dueDate", nullptr},
      {"title as number", "title", 7, "node.title", nullptr},
      {"labels without nodes", "labels", QJsonObject(), "node.labels.nodes", nullptr},
      {"label without name", "labels", parsed(R"({"nodes":[{"id":"l"}]})"), "node.labels.nodes[0].name",
       nullptr},
      {"null label", "labels", parsed(R"({"nodes":[null]})"), "node.labels.nodes[0]", nullptr},
      {"attachment without id", "attachments", parsed(R"({"nodes":[{"title":"x"}]})"),
       "node.attachments.nodes[0].id", nullptr},
      {"comment without id", "comments", parsed(R"({"nodes":[{"body":"x"}]})"), "node.comments.nodes[0].id",
       nullptr},
      {"unreadable comment date", "comments", parsed(R"({"nodes":[{"id":"c","createdAt":"hier"}]})"),
       "node.comments.nodes[0].createdAt", nullptr},
      {"state without name", "team", parsed(R"({"states":{"nodes":[{"id":"s"}]}})"),
       "node.team.states.nodes[0].name", nullptr},
      {"member without id", "team", parsed(R"({"members":{"nodes":[{"name":"Sam"}]}})"),
       "node.team.members.nodes[0].id", nullptr},
      {"state as text", "state", QStringLiteral("Todo"), "node.state", nullptr},
  };
  for (const auto& c : cases) {
    // A fresh node per row keeps one row's change from reaching the next.
    QJsonObject node = pageNode();
    if (c.value.isUndefined()) {
      node.remove(QString::fromLatin1(c.key));
    } else {
      // insert() overwrites a member that pageNode() has, such as title, and adds one that it
      // lacks, such as labels.
      node.insert(QString::fromLatin1(c.key), c.value);
    }
    EXPECT_EQ(outcome(node, c.check), QString::fromLatin1(c.path)) << c.what;
  }
}

LinearIssue mapped(const char* json) {
  // A decoding failure is not caught here, so a malformed sample ends the calling test with an
  // exception.
  return LinearIssueNode::decode(Json::parse(json), QString(), kParis).issue();
}

TEST(LinearIssueNode, BecomesTheModelsIssue) {
  const LinearIssue page = LinearIssueNode::decode(pageNode(), QString(), kParis).issue();
  EXPECT_EQ(page.teamID, QStringLiteral("t-1"));
  EXPECT_EQ(page.stateType, QStringLiteral("unstarted"));
  EXPECT_EQ(page.assigneeName, QStringLiteral("elodie"));
  EXPECT_EQ(page.priority, 3);
  EXPECT_TRUE(page.labels.isEmpty() && page.comments.isEmpty() && page.workflowStates.isEmpty() &&
              page.teamMembers.isEmpty() && !page.description && !page.creatorName);

  const LinearIssue bare = mapped(R"({"id":"i","identifier":"E-1","title":"t",
      "assignee":{"id":"u","name":"Sam","displayName":""},"creator":{"name":"Léa","email":"l@a.io"},
      "project":{"name":"Refonte"},"cycle":{}})");
  EXPECT_EQ(bare.priority, 0);
  // The empty display name wins over "Sam", so the result is a present, empty name. An absent one
  // would not compare equal to QString().
  EXPECT_EQ(bare.assigneeName, QString());
  EXPECT_EQ(bare.creatorName, QStringLiteral("Léa"));
  EXPECT_EQ(bare.creatorEmail, QStringLiteral("l@a.io"));
  EXPECT_EQ(bare.projectName, QStringLiteral("Refonte"));
  // An empty cycle object has no name to give, and without a team or state their ids are absent
  // too.
  EXPECT_FALSE(bare.cycleName || bare.teamID || bare.teamName || bare.stateID);

  const LinearIssue detail = mapped(R"({"id":"i","identifier":"E-1","title":"t",
      "comments":{"nodes":[{"id":"c1","user":{"displayName":"sam"}},{"id":"c2","body":"ok","user":{"name":"Sam"},
                            "createdAt":"2024-05-01T10:00:00.000+02:00"}]},
      "team":{"id":"t","states":{"nodes":[{"id":"a","name":"A","position":2},{"id":"b","name":"B"},
        {"id":"c","name":"C","position":1},{"id":"d","name":"D","position":-1},{"id":"e","name":"E","position":1}]},
        "members":{"nodes":[{"id":"m2"},{"id":"m1","email":"m@a.io"}]}},
      "labels":{"nodes":[{"id":"l","name":"bug","color":"#f00"}]},
      "attachments":{"nodes":[{"id":"f","url":"https://d.example/f.pdf"}]}})");
  ASSERT_EQ(detail.comments.size(), 2);
  // The first comment has no body, which becomes an empty text, and its user has only a display
  // name, which does not count as an author.
  EXPECT_EQ(detail.comments[0],
            (LinearIssueComment{QStringLiteral("c1"), QString(), std::nullopt, std::nullopt}));
  // 10:00 at +02:00 is 08:00 UTC.
  EXPECT_EQ(detail.comments[1], (LinearIssueComment{QStringLiteral("c2"), QStringLiteral("ok"),
                                                    QStringLiteral("Sam"), utc("2024-05-01T08:00:00Z")}));
  QStringList order;
  for (const auto& s : detail.workflowStates) order.append(s.id);
  // A state without a position sorts as 0. The positions are a 2, b none, c 1, d -1 and e 1, which
  // gives d, b, c, e, a; c and e tie and keep the order they were read in.
  EXPECT_EQ(order, (QStringList{"d", "b", "c", "e", "a"}));
  // The 0 used for sorting is not written into the record, so b still has no position.
  EXPECT_FALSE(detail.workflowStates[1].position);
  EXPECT_EQ(detail.teamMembers.size(), 2);
  EXPECT_EQ(detail.teamMembers[1].email, QStringLiteral("m@a.io"));
  EXPECT_EQ(detail.labels.first().color, QStringLiteral("#f00"));
  // The attachment has a URL but no title, and it still counts as a file.
  EXPECT_EQ(detail.fileAttachments().size(), 1);
  EXPECT_FALSE(detail.teamName);
}

}  // namespace
