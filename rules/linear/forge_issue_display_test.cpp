/*
 * Checks which copy of an issue is shown, how a live copy without detail is completed, and what
 * counts as loaded detail or as readable content. The tests start from the same bare issue and add
 * just the fields they are about, so an expected difference comes from those fields.
 */
#include "rules/linear/forge_issue_display.h"

#include <gtest/gtest.h>

namespace {

using namespace ForgeIssueDisplayResolver;

// Copies share id and identifier, as two copies of one issue would; a different title tells them
// apart. The optional values and lists are left unset.
LinearIssue bare(const char* title = "Réparer le pont") {
  LinearIssue issue;
  issue.id = QStringLiteral("i-1");
  issue.identifier = QStringLiteral("ENG-42");
  issue.title = QString::fromUtf8(title);
  return issue;
}

// The first two fields take the same text, so comments with different bodies differ in both.
LinearIssueComment comment(const char* body) {
  return {QString::fromUtf8(body), QString::fromUtf8(body), {}, {}};
}

// The live copy has one label, the cached one a description and three comments. Comparing whole
// issues shows that nothing leaks from the cache into a live copy that has detail.
TEST(ForgeIssueDisplay, WhichCopyShows) {
  LinearIssue labelled = bare();
  labelled.labels = {{QStringLiteral("l"), QStringLiteral("bug"), std::nullopt}};
  LinearIssue detailed = bare("Ancien titre");
  detailed.comments = {comment("a"), comment("b"), comment("c")};
  detailed.description = QStringLiteral("Le pont grince.");

  // A live copy with its detail wins whole, even over a fuller cached one.
  EXPECT_EQ(resolvedIssue(labelled, detailed), labelled);
  EXPECT_EQ(resolvedIssue(std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(resolvedIssue(std::nullopt, detailed), detailed);
  EXPECT_EQ(resolvedIssue(labelled, std::nullopt), labelled);
}

// The live copy has no detail lists, which is what sends it through the merge. Its priority of 0
// must survive against the cached 2, and its state name against the cached one, while the missing
// description, comments and assignee come from the cache.
TEST(ForgeIssueDisplay, ALiveCopyWithoutDetailIsCompletedFromTheCachedOne) {
  LinearIssue live = bare();
  live.priority = 0;
  live.stateName = QStringLiteral("En cours");
  live.stateType = QStringLiteral("started");
  LinearIssue cached = bare("Ancien titre");
  cached.priority = 2;
  cached.description = QStringLiteral("Le pont grince.");
  cached.comments = {comment("a"), comment("b")};
  cached.stateName = QStringLiteral("À faire");
  cached.assigneeName = QStringLiteral("Léa");

  const std::optional<LinearIssue> shown = resolvedIssue(live, cached);
  // Has to be an assertion, because the lines below dereference the result.
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, QStringLiteral("Réparer le pont"));
  EXPECT_EQ(shown->priority, 0);
  EXPECT_EQ(shown->stateName, QStringLiteral("En cours"));
  EXPECT_EQ(shown->stateType, QStringLiteral("started"));
  EXPECT_EQ(shown->description, QStringLiteral("Le pont grince."));
  EXPECT_EQ(shown->comments, cached.comments);
  EXPECT_EQ(shown->assigneeName, QStringLiteral("Léa"));

  // A present empty description is the live copy's answer.
  live.description = QString();
  // An absent optional would not equal QString(), so this tells an empty description that was kept
  // from one that is missing, and from the cached text.
  EXPECT_EQ(mergingForgeDetail(live, cached).description, QString());
  // Absent in both stays absent.
  EXPECT_EQ(mergingForgeDetail(bare(), bare()).dueDate, std::nullopt);
}

// Workflow states separate the two questions: they count as loaded detail but give nothing to
// read.
TEST(ForgeIssueDisplay, DetailAndReadableContent) {
  LinearIssue states = bare();
  states.workflowStates = {{QStringLiteral("s"), QStringLiteral("Fait"), QStringLiteral("completed"), 1.0}};
  EXPECT_TRUE(hasForgeLoadedDetail(states));
  EXPECT_FALSE(hasForgeReadableContent(states));
  EXPECT_FALSE(hasForgeLoadedDetail(bare()));

  // The second row mixes spaces and line ends with a Unicode line separator and a no-break space,
  // which must all be trimmed. The last row is readable through its comment, despite an empty
  // description.
  const struct {
    std::optional<QString> description;
    int attachments;
    int comments;
    bool readable;
  } cases[] = {
      {std::nullopt, 0, 0, false},
      {QStringLiteral(" \n\t\u2028\u00A0\r\n "), 0, 0, false},
      {QStringLiteral("  x "), 0, 0, true},
      {std::nullopt, 1, 0, true},
      {QString(), 0, 1, true},
  };
  for (const auto& c : cases) {
    LinearIssue issue = bare();
    issue.description = c.description;
    for (int i = 0; i < c.attachments; ++i) issue.attachments.append({QStringLiteral("a"), {}, {}});
    for (int i = 0; i < c.comments; ++i) issue.comments.append(comment("c"));
    EXPECT_EQ(hasForgeReadableContent(issue), c.readable)
        << c.description.value_or(QStringLiteral("(absent)")).toStdString();
  }
}

}  // namespace
