/*
 * Checks the state rules mostly through tables of cases, each row holding an input and the
 * expected outcome. Small helpers build issues and states from plain C strings, with a null
 * pointer standing for an absent value. The rows favour places where two rules meet, such as a
 * name that matches two tests or a type that differs only in case.
 */
#include "rules/linear/linear_states.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "rules/core/loc.h"

namespace {

using LinearStates::Tint;

// Lets a table row write nullptr for "no value", which is kept apart from an empty string.
std::optional<QString> opt(const char* text) {
  return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

LinearIssue issueIn(const char* name, const char* type) {
  LinearIssue issue;
  issue.stateName = opt(name);
  issue.stateType = opt(type);
  return issue;
}

// Spelled out again here instead of shared with the code under test, so a glyph changed there
// makes these cases fail.
const char* kShield = "\U0001F6E1\uFE0F";
const char* kSwords = "\u2694\uFE0F";
const char* kMap = "\U0001F5FA\uFE0F";
const char* kTicket = "\U0001F39F\uFE0F";

TEST(LinearStates, BadgesAndMenuGlyphsFollowTheTypeThenTheName) {
  struct Case {
    const char* name;
    const char* type;
    const char* badge;
    Tint tint;
    const char* menu;
  };
  // The rows whose two glyphs differ show the separate fallbacks. "En cours" without a type earns
  // the swords as a badge but the ticket in the menu. A started "Validation" gets the swords as a
  // badge and the shield in the menu, because only the menu's review test searches for
  // "validation".
  const Case cases[] = {
      {"In Review", "started", kShield, Tint::primaryBright, kShield},
      {"Doing", "started", kSwords, Tint::primary, kSwords},
      {"Code review", nullptr, kShield, Tint::primaryBright, kShield},
      {"En cours", nullptr, kSwords, Tint::primary, kTicket},
      {"Todo", nullptr, kMap, Tint::amber, kTicket},
      {"Blocked", nullptr, kTicket, Tint::amber, kTicket},
      {"Triage", "triage", kMap, Tint::amber, kTicket},
      {"Validation", "started", kSwords, Tint::primary, kShield},
      {"Backlog", "backlog", "\U0001F4DC", Tint::textFaint, "\U0001F4DC"},
      {"Done", "completed", "\U0001F451", Tint::primaryBright, "\U0001F451"},
      {"Canceled", "canceled", "\U0001FAA6", Tint::textFaint, "\U0001FAA6"},
      {nullptr, nullptr, kTicket, Tint::amber, kTicket},
  };
  for (const Case& c : cases) {
    // Names the failing row in the output; the row without a name appears as "(none)".
    SCOPED_TRACE(c.name ? c.name : "(none)");
    const LinearStates::Badge badge = LinearStates::badge(issueIn(c.name, c.type));
    EXPECT_EQ(badge.glyph, QString::fromUtf8(c.badge));
    EXPECT_EQ(badge.tint, c.tint);
    EXPECT_EQ(LinearStates::menuGlyph(opt(c.name), opt(c.type)), QString::fromUtf8(c.menu));
  }
}

TEST(LinearStates, ProductiveAndReviewTests) {
  struct Case {
    const char* name;
    const char* type;
    bool productive;
    bool review;
  };
  // "In Progress" is productive only with the type "started". "Doing" has that type but holds none
  // of the searched words, and "Review in progress" holds one yet is ruled out as a review. "EN
  // COURS" passes because names are lower-cased first.
  const Case cases[] = {
      {"In Progress", "started", true, false},
      {"In Progress", nullptr, false, false},
      {"In Progress", "unstarted", false, false},
      {"Doing", "started", false, false},
      {"Review in progress", "started", false, true},
      {"En développement", "started", true, false},
      {"EN COURS", "started", true, false},
      {"Validation", "started", false, true},
      {"Revue", nullptr, false, true},
      {nullptr, "started", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(none)");
    EXPECT_EQ(LinearStates::isProductive(opt(c.name), opt(c.type)), c.productive);
    EXPECT_EQ(LinearStates::isReview(opt(c.name), opt(c.type)), c.review);
  }
}

TEST(LinearStates, MenuOrderDropsDuplicateAndSortsByPosition) {
  // One text serves as both id and name, and the type stays absent since this order does not
  // depend on it.
  auto state = [](const char* id, std::optional<double> position) {
    return LinearWorkflowState{QString::fromLatin1(id), QString::fromLatin1(id), std::nullopt, position};
  };
  // Given out of order on purpose. The kept positions sort as -1, none (0), 1, 2 and 3;
  // "Duplicate" at 5 is dropped, while "Duplicate issue" stays because the whole name must match.
  const QList<LinearWorkflowState> states = {state("two", 2),    state("none", std::nullopt),
                                             state("one", 1),    state("Duplicate", 5),
                                             state("minus", -1), state("Duplicate issue", 3)};
  QStringList names;
  for (const LinearWorkflowState& s : LinearStates::sortedStates(states)) names << s.name;
  EXPECT_EQ(names, (QStringList{"minus", "none", "one", "two", "Duplicate issue"}));
}

TEST(LinearStates, Subtitle) {
  // One issue is altered between the checks: priority 3 without an assignee, then an assignee with
  // priority 0, so each of these parts is seen both present and left out.
  LinearIssue todo = issueIn("Todo", "unstarted");
  todo.priority = 3;
  EXPECT_EQ(LinearStates::subtitle(todo), QStringLiteral("Todo · P3"));
  todo.assigneeName = QStringLiteral("Léa");
  todo.priority = 0;
  EXPECT_EQ(LinearStates::subtitle(todo), QStringLiteral("Todo · Léa"));
  // With no part to show, the result is empty, without a separator.
  EXPECT_EQ(LinearStates::subtitle(LinearIssue{}), QString());
}

// Takes id and name apart, so that the two states named "QA" can be told from each other by id.
LinearWorkflowState state(const char* id, const char* name, std::optional<double> position,
                          const char* type = nullptr) {
  return {QString::fromUtf8(id), QString::fromUtf8(name), opt(type), position};
}

// Reduces a result to its ids, which is enough to compare the order.
QStringList ids(const QList<LinearWorkflowState>& states) {
  QStringList result;
  for (const LinearWorkflowState& s : states) result << s.id;
  return result;
}

TEST(LinearStates, PreferredStatesRankNamesThenPositions) {
  struct Case {
    const char* what;
    QList<LinearWorkflowState> states;
    QStringList expected;
  };
  const Case cases[] = {
      {"listed names first, others by position, duplicate left out",
       {state("done", "Done", 3), state("triage", "Triage", 0), state("todo", "Todo", 1),
        state("dup", "Duplicate", 9), state("prog", "In Progress", 2), state("back", "Backlog", -1)},
       {"back", "todo", "prog", "done", "triage"}},
      {"canceled before cancelled, whatever the positions",
       {state("b", "Cancelled", 0), state("a", "Canceled", 5)},
       {"a", "b"}},
      {"\"To Do\" is not todo; case does not matter for listed names",
       {state("x", "To Do", 0), state("y", "TODO", 7), state("z", "dUpLiCaTe", 0)},
       {"y", "x"}},
      {"equal ranks by position, none counting as 0, then in given order",
       {state("q1", "QA", 1), state("t", "Triage", std::nullopt), state("q0", "QA", 0),
        state("r", "Review", 1)},
       {"t", "q0", "q1", "r"}},
      {"names are not trimmed", {state("s", " done", 0), state("d", "Done", 4)}, {"d", "s"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ids(LinearStates::preferredStates(c.states)), c.expected) << c.what;
}

TEST(LinearStates, ButtonTitleFollowsTheExactType) {
  // Titles depend on the current language, so it is fixed here; the English scope opened below
  // takes over while this one is still alive.
  const Loc::LanguageScope french(QStringLiteral("fr"));
  struct Case {
    const char* name;
    const char* type;
    const char* title;
  };
  // The last three rows fall back to the state's name: "Completed" differs in case, "cancelled" in
  // spelling, and an absent type equals neither string.
  const Case cases[] = {
      {"Done", "completed", "Accepter"}, {"Won't do", "canceled", "Annuler"},
      {"Completed", "Completed", "Completed"}, {"Cancelled", "cancelled", "Cancelled"},
      {"Todo", nullptr, "Todo"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LinearStates::buttonTitle(state("s", c.name, 0, c.type)), QString::fromUtf8(c.title)) << c.name;
  const Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(LinearStates::buttonTitle(state("s", "Done", 0, "completed")), QStringLiteral("Accept"));
  EXPECT_EQ(LinearStates::buttonTitle(state("s", "Done", 0, "canceled")), QStringLiteral("Cancel"));
}

}  // namespace
