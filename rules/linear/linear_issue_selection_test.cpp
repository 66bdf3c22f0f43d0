/*
 * Checks the done test and the three-way split on records built in memory, with no JSON involved.
 * Each record comes from a short Spec whose age counts back from a fixed kNow, so the results do
 * not depend on the clock. The expected lists are compared as ids in order, which tests filtering
 * and sorting together.
 */
#include "rules/linear/linear_issue_selection.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kNow = QDateTime(QDate(2024, 5, 20), QTime(12, 0), Qt::UTC);

// The defaults describe an open issue of the viewer "me" updated right now, so a test names only
// what differs. Designated initializers must follow the order of these fields.
struct Spec {
  const char* id;
  const char* assignee = "me";           // nullptr: no assignee
  const char* type = nullptr;            // the state's type
  const char* stateName = "Todo";        // nullptr with type nullptr: no state
  std::optional<qint64> ageSeconds = 0;  // before now; nullopt: undated
};

LinearIssueNode node(const Spec& s) {
  LinearIssueNode n;
  n.id = QString::fromUtf8(s.id);
  n.identifier = QStringLiteral("E-") + n.id;
  n.title = n.id;
  // Only the id is filled, as the viewer is recognised by id alone.
  if (s.assignee) n.assignee = LinearUser{QString::fromUtf8(s.assignee), {}, {}, {}};
  // A state exists as soon as a type or a name is given; both must be nullptr to leave it out.
  if (s.type || s.stateName) {
    n.state = LinearState{{},
                          s.stateName ? std::optional(QString::fromUtf8(s.stateName)) : std::nullopt,
                          s.type ? std::optional(QString::fromUtf8(s.type)) : std::nullopt};
  }
  // This tests whether an age is present, not whether it is zero: an age of 0 dates the record at
  // kNow.
  if (s.ageSeconds) n.updatedAt = kNow.addSecs(-*s.ageSeconds);
  return n;
}

QStringList ids(const QList<LinearIssue>& issues) {
  QStringList out;
  for (const LinearIssue& i : issues) out.append(i.id);
  return out;
}

constexpr qint64 kDay = 86400;

TEST(LinearIssueSelection, TellsDoneIssuesByStateTypeThenFoldedName) {
  // "Completed" with a capital is not a done type, because types are compared exactly, and "Doing"
  // holds no done word. A null name with a type gives a state that has only its type.
  const struct {
    const char* type;
    const char* name;
    bool done;
  } cases[] = {
      {"completed", "In Progress", true}, {"Completed", "Doing", false}, {"canceled", nullptr, true},
      {"cancelled", "x", true},           {nullptr, "Terminé", true},    {nullptr, "À livrer", true},
      {"started", "DONE (QA)", true},     {nullptr, "Annulé", true},     {nullptr, "Resolved", true},
      {nullptr, "Closed", true},          {nullptr, "Livraison", false}, {"unstarted", "Todo", false},
      {"triage", nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinearIssueSelection::isDone(node({.id = "i", .type = c.type, .stateName = c.name})), c.done)
        << c.type << " " << c.name;
  }
  EXPECT_FALSE(LinearIssueSelection::isDone(node({.id = "i", .stateName = nullptr})));
}

TEST(LinearIssueSelection, SplitsTheViewersOpenAndRecentlyDoneIssuesAndTheTeamsOpenOnes) {
  const QList<LinearIssueNode> nodes{
      node({.id = "open", .ageSeconds = 3 * kDay}),
      node({.id = "done13", .type = "completed", .ageSeconds = 13 * kDay}),
      node({.id = "done15", .type = "completed", .ageSeconds = 15 * kDay}),
      node({.id = "done14", .type = "completed", .ageSeconds = 14 * kDay}),
      node({.id = "doneUndated", .stateName = "Terminé", .ageSeconds = std::nullopt}),
      node({.id = "canceled", .type = "canceled", .ageSeconds = kDay}),
      node({.id = "others", .assignee = "you", .ageSeconds = 2 * kDay}),
      node({.id = "nobody", .assignee = nullptr, .ageSeconds = 4 * kDay}),
      node({.id = "othersDone", .assignee = "you", .type = "completed", .ageSeconds = kDay}),
      node({.id = "noState", .stateName = nullptr, .ageSeconds = 5 * kDay}),
  };
  const LinearFetchResult result =
      LinearIssueSelection::select(nodes, QStringLiteral("me"), QStringLiteral("Moi"), kNow);
  EXPECT_EQ(ids(result.issues), (QStringList{"open", "noState"}));
  // The issue aged exactly 14 days sits on the bound and is kept, while the one aged 15 days is
  // dropped. The undated one counts as recent but sorts last.
  EXPECT_EQ(ids(result.recentDoneIssues), (QStringList{"canceled", "done13", "done14", "doneUndated"}));
  // Open issues of others and of nobody are included, at 2, 3, 4 and 5 days of age; done ones are
  // left out whoever holds them.
  EXPECT_EQ(ids(result.teamIssues), (QStringList{"others", "open", "nobody", "noState"}));
  EXPECT_EQ(result.viewerName, QStringLiteral("Moi"));
  // select() fills in the viewer's name but leaves the workspace unset.
  EXPECT_FALSE(result.workspaceID || result.workspaceName);

  LinearIssueNode noId = node({.id = "anonymous"});
  // The assignee is still there, only without an id, so the issue is nobody's as far as the
  // viewer's lists go.
  noId.assignee->id.reset();
  EXPECT_EQ(ids(LinearIssueSelection::select({noId}, QStringLiteral("me"), {}, kNow).issues), QStringList());
}

TEST(LinearIssueSelection, KeepsTheNewestUpToTheCapsWithTheLastRecordOfEachId) {
  QList<LinearIssueNode> nodes;
  for (int i = 0; i < 130; ++i) {
    // Records 0 to 4 are undated and the others are i seconds old, so the newest is 5 and the
    // oldest dated one is 129.
    nodes.append(node({.id = "", .ageSeconds = i < 5 ? std::nullopt : std::optional<qint64>(i)}));
    // The id is set afterwards because Spec takes a C string. All records share the same
    // identifier and title, which the selection does not look at.
    nodes.last().id = QString::number(i);
  }
  const LinearFetchResult result = LinearIssueSelection::select(nodes, QStringLiteral("me"), {}, kNow);
  ASSERT_EQ(result.issues.size(), 120);
  EXPECT_EQ(result.issues.first().id, QStringLiteral("5"));
  // The order is 5 to 129, then the undated five. The first 120 of it end at 124.
  EXPECT_EQ(result.issues.last().id, QStringLiteral("124"));
  ASSERT_EQ(result.teamIssues.size(), 130);
  // The 130 records stay under the team cap, so the undated ones show up after the 125 dated ones,
  // in the order read.
  EXPECT_EQ(ids(result.teamIssues).mid(125), (QStringList{"0", "1", "2", "3", "4"}));

  // A later page's record replaces the first in every list, in the first one's place among equals.
  LinearIssueNode renamed = node({.id = "b", .ageSeconds = kDay});
  renamed.title = QStringLiteral("nouveau");
  // All four dates are equal, so the sort changes nothing and the result shows the slots alone:
  // the second b takes over slot 1 instead of coming after c.
  const QList<LinearIssueNode> twice{node({.id = "a", .ageSeconds = kDay}),
                                     node({.id = "b", .ageSeconds = kDay}),
                                     node({.id = "c", .ageSeconds = kDay}), renamed};
  const LinearFetchResult deduplicated = LinearIssueSelection::select(twice, QStringLiteral("me"), {}, kNow);
  EXPECT_EQ(ids(deduplicated.issues), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(deduplicated.issues[1].title, QStringLiteral("nouveau"));
  EXPECT_EQ(ids(deduplicated.teamIssues), (QStringList{"a", "b", "c"}));
}

}  // namespace
