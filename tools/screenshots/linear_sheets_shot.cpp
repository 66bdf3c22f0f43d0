// linear-sheets-shot light|dark planner|review OUTPUT.png: the sheet that
// follows a Linear ticket's move, drawn on its own: the work-block planner
// ("Passage en combat") or the review request with the team's members.
#include <QApplication>

#include "app/ui/theme.h"
#include "calendar/sidebar/linear_review_assign_panel.h"
#include "calendar/sidebar/linear_work_block_planner.h"
#include "tools/screenshots/shot_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (!takeLook(args, 4, "linear-sheets-shot light|dark planner|review OUTPUT.png")) return 1;
  const QTimeZone paris("Europe/Paris");
  LinearIssue issue;
  issue.id = QStringLiteral("eng-57");
  issue.identifier = QStringLiteral("ENG-57");
  issue.title =
      QStringLiteral("Relire le parcours d'inscription et corriger les textes des écrans d'accueil");
  issue.assigneeID = QStringLiteral("m2");
  issue.teamMembers = {
      {QStringLiteral("m1"), QStringLiteral("Léa Martin"), QStringLiteral("Léa"), std::nullopt},
      {QStringLiteral("m2"), QStringLiteral("Tom Girard"), std::nullopt, std::nullopt},
      {QStringLiteral("m3"), std::nullopt, std::nullopt, QStringLiteral("sacha@acme.fr")}};
  std::unique_ptr<QWidget> sheet;
  if (args.at(2) == QLatin1String("planner")) {
    const LinearWorkflowState doing{QStringLiteral("s2"), QStringLiteral("In Progress"),
                                    QStringLiteral("started"), std::nullopt};
    sheet = std::make_unique<LinearWorkBlockPlanner>(
        LinearWorkBlockDraft{QUuid::createUuid(), issue, doing,
                             QDateTime(QDate(2026, 12, 16), QTime(10, 15), paris), 60},
        paris, [] {}, [](const QDateTime&, qint64) {});
  } else {
    const LinearWorkflowState review{QStringLiteral("s3"), QStringLiteral("In Review"),
                                     QStringLiteral("started"), std::nullopt};
    sheet = std::make_unique<LinearReviewAssignPanel>(
        LinearReviewAssignDraft{QUuid::createUuid(), issue, review}, false, [] {},
        [](const std::optional<LinearTeamMember>&) {});
  }
  sheet->adjustSize();
  sheet->show();
  QApplication::processEvents();
  return sheet->grab().save(args.at(3)) ? 0 : 1;
}
