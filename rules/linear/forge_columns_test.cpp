/*
 * Pins the column rules with tables of state types and names: which tickets stay visible, which
 * column one ticket or workflow state falls in, and which column wins for a list. A null pointer
 * in a table stands for an absent value, which is not the same input as an empty string.
 */
#include "rules/linear/forge_columns.h"

#include <gtest/gtest.h>

namespace {

// Tests the pointer before decoding, so that null gives nullopt rather than an empty string.
std::optional<QString> maybe(const char* text) {
  return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

LinearIssue ticketIn(const char* type, const char* name) {
  LinearIssue issue;
  // The id joins name and type, so the rows of the visibility table give tickets with different
  // ids and a wrong one in the result shows up in the comparison.
  issue.id = QString::fromUtf8(name ? name : "-") + QString::fromUtf8(type ? type : "-");
  issue.stateType = maybe(type);
  issue.stateName = maybe(name);
  return issue;
}

// Covers closing by type in mixed case, closing by name with and without a type, and the near miss
// "Duplicates", which stays visible because the name must match in full.
TEST(ForgeColumns, HidesClosedAndDuplicateTicketsInOrder) {
  const struct {
    const char* type;
    const char* name;
    bool visible;
  } cases[] = {
      {"Completed", "Done", false},
      {"canceled", nullptr, false},
      {"Cancelled", "Annulé", false},
      {"duplicate", "Todo", false},
      {"unstarted", " Duplicate ", false},
      {nullptr, "DUPLICATE\n", false},
      {"started", "Duplicates", true},
      {nullptr, nullptr, true},
      {"backlog", "Backlog", true},
  };
  QList<LinearIssue> issues, expected;
  for (const auto& c : cases) {
    issues.append(ticketIn(c.type, c.name));
    // The expected list grows in the same loop as the input, so one comparison checks both the
    // selection and the order.
    if (c.visible) expected.append(issues.last());
  }
  EXPECT_EQ(ForgeColumns::forgeVisibleLinearIssues(issues), expected);
}

// Sets the name against the type: "Validation OK" beats "completed", and "Révue" matches once its
// accent is folded. "Started" with a capital falls to backlog because types are compared as
// written here.
TEST(ForgeColumns, TheColumnOfOneTicket) {
  const struct {
    const char* type;
    const char* name;
    const char* column;
  } cases[] = {
      {nullptr, nullptr, "backlog"},
      {"unstarted", "REVIEW", "review"},
      {"unstarted", "Révue", "review"},
      {"started", "In Review", "review"},
      {"completed", "Validation OK", "review"},
      {"started", " Waiting delivery ", "review"},
      {"started", "En livraison", "review"},
      {"started", "In progress", "active"},
      {"completed", "Done", "done"},
      {"canceled", "Canceled", "done"},
      {"cancelled", "Cancelled", "backlog"},
      {"Started", "Doing", "backlog"},
      {"triage", "Triage", "backlog"},
  };
  for (const auto& c : cases) {
    // The message prints "-" for a null pointer, since streaming a null char pointer is undefined.
    EXPECT_EQ(ForgeColumns::ticketColumnID(ticketIn(c.type, c.name)), QString::fromUtf8(c.column))
        << (c.type ? c.type : "-") << " / " << (c.name ? c.name : "-");
  }
  // The name test itself is on normalised names, case-sensitive.
  EXPECT_FALSE(ForgeColumns::isReviewLikeLinearStateName(QStringLiteral("REVIEW")));
  EXPECT_TRUE(ForgeColumns::isReviewLikeLinearStateName(QStringLiteral("code review")));
}

// "Waiting  delivery" with two inner spaces stays active: normalising trims the ends but leaves
// the inside alone. "Livrée" does not contain "livraison", so its type decides and gives done.
TEST(ForgeColumns, TheColumnOfAWorkflowStateByItsNameAndType) {
  // Moves ask for the column of a state, not of a ticket: the same rule.
  const struct {
    const char* name;
    const char* type;
    const char* column;
  } cases[] = {
      {nullptr, nullptr, "backlog"},         {" In Review ", "started", "review"},
      {"VALIDATION", "unstarted", "review"}, {"Livrée", "completed", "done"},
      {"Waiting  delivery", "started", "active"}, {"Done", "Completed", "backlog"},
      {"Annulé", "canceled", "done"},        {"Prêt pour livraison", "completed", "review"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ForgeColumns::ticketColumnID(maybe(c.name), maybe(c.type)), QString::fromUtf8(c.column))
        << (c.name ? c.name : "-") << " / " << (c.type ? c.type : "-");
  }
}

// The tied cases fix the order of preference, and several lists put the losing column first to
// show that the position of a ticket has no influence. With 3 done and 2 active the count wins,
// although done comes last in a tie.
TEST(ForgeColumns, TheDominantColumnTakesTheMostTicketsThenActiveReviewBacklogDone) {
  const LinearIssue backlog = ticketIn("unstarted", "Todo");
  const LinearIssue active = ticketIn("started", "Doing");
  const LinearIssue review = ticketIn("started", "Review");
  const LinearIssue done = ticketIn("completed", "Done");
  const struct {
    const char* what;
    QList<LinearIssue> issues;
    const char* column;
  } cases[] = {
      {"nothing", {}, "backlog"},
      {"2 backlog + 2 active", {backlog, backlog, active, active}, "active"},
      {"review + done", {done, review}, "review"},
      {"3 done + 2 active", {done, active, done, active, done}, "done"},
      {"backlog + done", {done, backlog}, "backlog"},
      {"2 backlog + review", {backlog, review, backlog}, "backlog"},
      {"2 active + 2 review", {review, active, review, active}, "active"},
      {"3 done + 1 active", {done, done, active, done}, "done"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ForgeColumns::dominantTicketColumnID(c.issues), QString::fromUtf8(c.column)) << c.what;
}

}  // namespace
