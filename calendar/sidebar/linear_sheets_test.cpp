// The Linear planner and review sheets: what their pickers and buttons hand
// on.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include "calendar/sidebar/linear_review_assign_panel.h"
#include "calendar/sidebar/linear_work_block_planner.h"
#include "rules/core/testing/paris_zone.h"

namespace {

LinearIssue ticket() {
  LinearIssue issue;
  issue.id = QStringLiteral("i1");
  issue.identifier = QStringLiteral("ABC-12");
  issue.title = QStringLiteral("Réparer la synchro");
  return issue;
}

struct Planner {
  QList<std::pair<QDateTime, qint64>> created;
  int cancelled = 0;
  LinearWorkBlockPlanner view;
  explicit Planner(QDateTime start)
      : view(
            LinearWorkBlockDraft{QUuid::createUuid(),
                                 ticket(),
                                 {QString(), QStringLiteral("Linear"), std::nullopt, std::nullopt},
                                 start,
                                 60},
            kParis, [this] { ++cancelled; },
            [this](const QDateTime& s, qint64 minutes) {
              created.append({s, minutes});
            }) {}
};

TEST(LinearWorkBlockPlanner, ConfirmsTheChosenDayTimeAndLength) {
  const QDateTime nine(QDate(2025, 3, 5), QTime(9, 0), kParis);
  {
    Planner p(nine);
    p.view.confirmButton()->click();
    EXPECT_EQ(p.created, (QList<std::pair<QDateTime, qint64>>{{nine, 60}}));
  }
  {
    Planner p(nine);
    p.view.dayField()->setDate(QDate(2025, 3, 7));
    p.view.durationMenu()->setCurrentIndex(p.view.durationMenu()->findText(QStringLiteral("3 h")));
    p.view.confirmButton()->click();
    EXPECT_EQ(
        p.created,
        (QList<std::pair<QDateTime, qint64>>{{QDateTime(QDate(2025, 3, 7), QTime(9, 0), kParis), 180}}));
  }
  {
    Planner p(nine);
    p.view.timeField()->setTime(QTime(14, 45));
    p.view.cancelButton()->click();
    EXPECT_EQ(p.cancelled, 1);
    EXPECT_TRUE(p.created.isEmpty());
  }
  EXPECT_EQ(
      LinearWorkBlockPlanner::combine(nine, QDateTime(QDate(2024, 1, 1), QTime(16, 20, 33), kParis), kParis),
      QDateTime(QDate(2025, 3, 5), QTime(16, 20), kParis));
}

TEST(LinearReviewAssignPanel, MembersAssigneeAndAnswers) {
  LinearIssue issue = ticket();
  issue.assigneeID = QStringLiteral("m2");
  issue.teamMembers = {{QStringLiteral("m1"), QStringLiteral("Léa"), QStringLiteral("Léa M."), std::nullopt},
                       {QStringLiteral("m2"), std::nullopt, std::nullopt, QStringLiteral("tom@acme.fr")},
                       {QStringLiteral("m3"), std::nullopt, std::nullopt, std::nullopt}};
  QList<std::optional<QString>> assigned;
  int later = 0;
  const LinearWorkflowState review{QStringLiteral("s"), QStringLiteral("In Review"),
                                   QStringLiteral("started"), std::nullopt};
  LinearReviewAssignPanel panel(
      LinearReviewAssignDraft{QUuid::createUuid(), issue, review}, false, [&later] { ++later; },
      [&assigned](const std::optional<LinearTeamMember>& m) {
        assigned.append(m ? std::optional<QString>(m->id) : std::nullopt);
      });
  bool headed = false;
  for (QLabel* l : panel.findChildren<QLabel*>()) headed |= l->text() == QStringLiteral("ABC-12 · In Review");
  EXPECT_TRUE(headed);
  ASSERT_EQ(panel.memberButtons().size(), 3);
  QStringList names, symbols;
  QList<bool> checked;
  for (QPushButton* b : panel.memberButtons()) {
    names << b->text();
    symbols << b->property("symbol").toString();
    checked << b->isChecked();
    EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
  }
  EXPECT_EQ(names, (QStringList{"Léa M.", "tom@acme.fr", "Membre"}));
  // The assignee's person carries the check.
  EXPECT_EQ(symbols, (QStringList{"person.crop.circle", "person.crop.circle.badge.checkmark",
                                  "person.crop.circle"}));
  EXPECT_EQ(checked, (QList<bool>{false, true, false}));
  panel.memberButtons()[0]->click();
  panel.unassignButton()->click();
  panel.laterButton()->click();
  EXPECT_EQ(assigned, (QList<std::optional<QString>>{QStringLiteral("m1"), std::nullopt}));
  EXPECT_EQ(later, 1);

  // No members loaded: the text, "Plus tard" and "Désassigner" only; busy:
  // "Désassigner" waits.
  LinearReviewAssignPanel empty(LinearReviewAssignDraft{QUuid::createUuid(), ticket(), review}, true, {}, {});
  EXPECT_TRUE(empty.memberButtons().isEmpty());
  bool explained = false;
  for (QLabel* l : empty.findChildren<QLabel*>())
    explained |= l->text().startsWith(QStringLiteral("Aucun membre chargé pour cette équipe."));
  EXPECT_TRUE(explained);
  EXPECT_FALSE(empty.unassignButton()->isEnabled());
  EXPECT_TRUE(empty.laterButton()->isEnabled());
}

}  // namespace
