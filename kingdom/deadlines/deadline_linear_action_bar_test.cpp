#include "kingdom/deadlines/deadline_linear_action_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "kingdom/deadlines/deadline_linear_menu_chip.h"
#include "rules/core/loc.h"

namespace {

using Entry = DeadlineLinearActionBar::Entry;
using Kind = Entry::Kind;

std::optional<QString> opt(const char* text) {
  return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}

LinearTeamMember member(const char* id, const char* name, const char* displayName, const char* email) {
  return {QString::fromUtf8(id), opt(name), opt(displayName), opt(email)};
}

LinearIssue barTicket() {
  LinearIssue issue;
  issue.id = QStringLiteral("i1");
  issue.identifier = QStringLiteral("ENG-7");
  issue.title = QStringLiteral("Réparer");
  issue.stateID = QStringLiteral("todo");
  issue.stateName = QStringLiteral("Todo");
  issue.assigneeID = QStringLiteral("m1");
  issue.workflowStates = {{QStringLiteral("done"), QStringLiteral("Done"), QStringLiteral("completed"), 3.0},
                          {QStringLiteral("todo"), QStringLiteral("Todo"), QStringLiteral("unstarted"), 1.0},
                          {QStringLiteral("dup"), QStringLiteral("Duplicate"), QStringLiteral("canceled"), 4.0}};
  issue.teamMembers = {member("m1", "Léa Martin", "Léa", nullptr), member("m2", nullptr, nullptr, "max@example.com"),
                       member("m3", nullptr, nullptr, nullptr)};
  return issue;
}

TEST(DeadlineLinearActionBar, TheAssigneeChipNamesTheAssigneeAsBestItCan) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  const struct {
    const char* what;
    const char* assigneeName;
    const char* assigneeID;
    const char* label;
  } cases[] = {
      {"the stored name, untrimmed", " Léa M. ", "m2", " Léa M. "},
      {"a blank name gives the member's label", " \n ", "m1", "Léa"},
      {"absent name, member by id", nullptr, "m2", "max@example.com"},
      {"a member with nothing", nullptr, "m3", "Membre"},
      {"no such member", "  ", "m9", "Assigné"},
      {"no assignee at all", nullptr, nullptr, "Assigné"},
  };
  for (const auto& c : cases) {
    LinearIssue issue = barTicket();
    issue.assigneeName = opt(c.assigneeName);
    issue.assigneeID = opt(c.assigneeID);
    EXPECT_EQ(deadlineAssigneeLabel(issue), QString::fromUtf8(c.label)) << c.what;
  }
}

TEST(DeadlineLinearActionBar, MenusOfferTheStatesAndMembersButTheCurrentOnes) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  const LinearIssue issue = barTicket();
  EXPECT_EQ(DeadlineLinearActionBar::stateEntries(issue, false, false),
            (QList<Entry>{{Kind::button, QStringLiteral("todo"), QStringLiteral("Todo"), false},
                          {Kind::button, QStringLiteral("done"), QStringLiteral("Accepter"), true}}));
  EXPECT_EQ(DeadlineLinearActionBar::assigneeEntries(issue, false, false),
            (QList<Entry>{{Kind::button, {}, QStringLiteral("Non assigné"), true},
                          {Kind::divider, {}, {}, false},
                          {Kind::button, QStringLiteral("m1"), QStringLiteral("Léa"), false},
                          {Kind::button, QStringLiteral("m2"), QStringLiteral("max@example.com"), true},
                          {Kind::button, QStringLiteral("m3"), QStringLiteral("Membre"), true}}));
}

TEST(DeadlineLinearActionBar, WhileTheStoreWorksOnlyUnassigningStaysOpen) {
  const LinearIssue issue = barTicket();
  for (const Entry& e : DeadlineLinearActionBar::stateEntries(issue, true, false)) EXPECT_FALSE(e.enabled) << e.title.toStdString();
  const QList<Entry> members = DeadlineLinearActionBar::assigneeEntries(issue, true, false);
  for (qsizetype i = 0; i < members.size(); ++i) EXPECT_EQ(members[i].enabled, i == 0) << members[i].title.toStdString();
}

TEST(DeadlineLinearActionBar, ATicketWithoutDetailSaysWhetherItIsComing) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  LinearIssue bare = barTicket();
  bare.workflowStates.clear();
  bare.teamMembers.clear();
  bare.stateName.reset();
  EXPECT_EQ(DeadlineLinearActionBar::stateTitle(bare), QStringLiteral("Statut"));
  const struct {
    bool loading;
    const char* states;
    const char* members;
  } cases[] = {{true, "Chargement des états…", "Chargement des membres…"},
               {false, "États indisponibles", "Membres indisponibles"}};
  for (const auto& c : cases) {
    EXPECT_EQ(DeadlineLinearActionBar::stateEntries(bare, false, c.loading),
              (QList<Entry>{{Kind::text, {}, QString::fromUtf8(c.states), false}}));
    EXPECT_EQ(DeadlineLinearActionBar::assigneeEntries(bare, false, c.loading),
              (QList<Entry>{{Kind::button, {}, QStringLiteral("Non assigné"), true},
                            {Kind::divider, {}, {}, false},
                            {Kind::button, {}, QString::fromUtf8(c.members), false}}));
  }
}

TEST(DeadlineLinearActionBar, AChoiceStartsTheOwnersWorkWithTheTicket) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  QList<std::pair<QString, QString>> moves;
  QList<std::pair<QString, std::optional<QString>>> assignments;
  DeadlineLinearActionBar bar(
      barTicket(), false, false,
      [&](LinearIssue issue, LinearWorkflowState state) -> QCoro::Task<> {
        moves.append({issue.id, state.id});
        co_return;
      },
      [&](LinearIssue issue, std::optional<LinearTeamMember> m) -> QCoro::Task<> {
        assignments.append({issue.id, m ? std::optional(m->id) : std::nullopt});
        co_return;
      });
  EXPECT_EQ(bar.stateChip()->title(), QStringLiteral("Todo"));
  EXPECT_EQ(bar.assigneeChip()->title(), QStringLiteral("Léa"));

  const QList<QAction*> states = bar.stateMenu()->actions();
  ASSERT_EQ(states.size(), 2);
  states[1]->trigger();
  EXPECT_EQ(moves, (QList<std::pair<QString, QString>>{{QStringLiteral("i1"), QStringLiteral("done")}}));

  const QList<QAction*> people = bar.assigneeMenu()->actions();
  ASSERT_EQ(people.size(), 5);
  EXPECT_TRUE(people[1]->isSeparator());
  people[0]->trigger();
  people[3]->trigger();
  const QList<std::pair<QString, std::optional<QString>>> expected{{QStringLiteral("i1"), std::nullopt},
                                                                   {QStringLiteral("i1"), QStringLiteral("m2")}};
  EXPECT_EQ(assignments, expected);
}

}  // namespace
