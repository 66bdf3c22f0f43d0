// kingdom-deadlines-shot light|dark tickets|empty OUTPUT.png: the deadlines
// map of a busy morning, 1100 × 680 points. "tickets" opens the tickets list
// and draws its first ticket's state and assignee menus dropped down under
// their chips; "empty" opens the reminders, of which there are none.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include "kingdom/deadlines/deadline_linear_action_bar.h"
#include "kingdom/deadlines/deadline_linear_menu_chip.h"
#include "kingdom/deadlines/kingdom_deadline_item_row.h"
#include "kingdom/deadlines/kingdom_deadline_scope_panel.h"
#include "kingdom/deadlines/kingdom_deadline_zone_marker.h"
#include "kingdom/deadlines/kingdom_deadlines_map_view.h"
#include "platform/clock/manual_clock.h"
#include "rules/core/testing/paris_zone.h"
#include "tools/screenshots/shot_setup.h"

namespace {

const QDateTime kNow(QDate(2025, 3, 13), QTime(9, 30), kParis);

LinearIssue ticket(const char* id, const char* identifier, const char* title, const char* state, const char* assignee,
                   bool detailed) {
  LinearIssue issue;
  issue.id = QString::fromUtf8(id);
  issue.identifier = QString::fromUtf8(identifier);
  issue.title = QString::fromUtf8(title);
  issue.teamName = QStringLiteral("Moteur");
  issue.stateName = QString::fromUtf8(state);
  issue.stateID = QStringLiteral("s-") + QString::fromUtf8(state).toLower();
  issue.assigneeID = QStringLiteral("m1");
  issue.assigneeName = QString::fromUtf8(assignee);
  issue.url = QUrl(QStringLiteral("https://linear.app/kelvara/issue/") + issue.identifier);
  if (detailed) {
    issue.workflowStates = {{"s-done", "Done", QStringLiteral("completed"), 4.0},
                            {"s-todo", "Todo", QStringLiteral("unstarted"), 1.0},
                            {"s-in progress", "In Progress", QStringLiteral("started"), 2.0},
                            {"s-backlog", "Backlog", QStringLiteral("backlog"), 0.0},
                            {"s-canceled", "Canceled", QStringLiteral("canceled"), 5.0},
                            {"s-triage", "Triage", std::nullopt, 0.5}};
    issue.teamMembers = {{"m1", QStringLiteral("Léa Martin"), QStringLiteral("Léa"), std::nullopt},
                         {"m2", QStringLiteral("Hugo Bernard"), std::nullopt, std::nullopt},
                         {"m3", std::nullopt, std::nullopt, QStringLiteral("sam@exemple.fr")}};
  }
  return issue;
}

KingdomDeadlineItem item(KingdomDeadlineKind kind, const QString& id, const QString& title, const QString& source,
                         const QString& detail, qint64 minutes, KingdomDeadlineAction action,
                         std::optional<QUrl> url = std::nullopt) {
  return {id, kind, title, source, detail, kNow.addSecs(minutes * 60), url, action, std::nullopt, std::nullopt};
}

KingdomDeadlinesMapModel morning() {
  using K = KingdomDeadlineKind;
  VaultSideQuest bread{QStringLiteral("v1"), QStringLiteral("Acheter du pain"), kNow.addSecs(-1800), 10, 5,
                       QStringLiteral("02 - Maison/Listes/courses.md"), std::nullopt};
  VaultSideQuest taxes{QStringLiteral("v2"), QStringLiteral("Déclarer les impôts"), kNow.addSecs(7 * 3600), 20, 10,
                       QStringLiteral("01 - Admin/impots.md"), std::nullopt};
  const LinearIssue a = ticket("i1", "ENG-42", "Corriger la synchronisation des rappels", "Todo", "Léa", true);
  const LinearIssue b = ticket("i2", "ENG-57", "Relire la migration du coffre", "In Progress", "Léa", false);
  const LinearIssue c = ticket("i3", "ENG-61", "Préparer la démo de vendredi", "Backlog", "Léa", false);
  KingdomDeadlineItem dentist = item(K::appointments, QStringLiteral("calendar:q1:763570800.0"),
                                     QStringLiteral("Dentiste"), QStringLiteral("Perso"), QStringLiteral("Gobelin"),
                                     5 * 60, std::monostate{});
  dentist.questID = QStringLiteral("q1");
  return {{{
      {K::tasks,
       {item(K::tasks, "vault:v1", bread.title, "Nestrova", bread.sourceRel, -30, bread),
        item(K::tasks, "vault:v2", taxes.title, "Nestrova", taxes.sourceRel, 7 * 60, taxes)}},
      {K::reminders, {}},
      {K::tickets,
       {item(K::tickets, "linear:i1", "ENG-42 · Corriger la synchronisation des rappels", "Moteur", "Todo", 90, a,
             a.url),
        item(K::tickets, "linear:i2", "ENG-57 · Relire la migration du coffre", "Moteur", "In Progress", 6 * 60, b,
             b.url),
        item(K::tickets, "linear:i3", "ENG-61 · Préparer la démo de vendredi", "Moteur", "Backlog", 20 * 60, c,
             c.url)}},
      {K::appointments, {dentist}},
  }}};
}

// A dropped-down menu drawn under its chip, at least from `left` on (one
// menu opens at a time: the shot sets the second beside the first). Returns
// its right edge.
int paintMenu(QPainter& painter, QWidget& view, DeadlineLinearMenuChip* chip, QMenu* menu, int left) {
  menu->ensurePolished();
  menu->adjustSize();
  QPoint at = chip->mapTo(&view, QPoint(0, chip->height() + 2));
  at.setX(std::max(at.x(), left));
  menu->render(&painter, at);
  return at.x() + menu->width();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "kingdom-deadlines-shot light|dark tickets|empty OUTPUT.png")) return 2;
  const bool tickets = args.at(2) == QLatin1String("tickets");
  if (!tickets && args.at(2) != QLatin1String("empty")) {
    qWarning("unknown scene %s", qPrintable(args.at(2)));
    return 2;
  }
  ManualClock clock(kNow.toUTC(), kParis);
  KingdomDeadlinesMapView view(morning(), {[] { return QList<LinearIssue>{}; }, [] { return false; }, {}}, {},
                               {&clock, nullptr, RPGMode::heroicPapa});
  view.resize(1100, 680);
  view.show();
  view.select(tickets ? KingdomDeadlineKind::tickets : KingdomDeadlineKind::reminders);
  // The tasks zone as the pointer rests on it.
  QEnterEvent enter{QPointF(), QPointF(), QPointF()};
  if (!tickets) QApplication::sendEvent(view.marker(KingdomDeadlineKind::tasks), &enter);
  QApplication::processEvents();

  QImage shot = shotImage(view);
  QPainter painter(&shot);
  view.render(&painter);
  if (tickets && view.panel() && !view.panel()->rows().isEmpty()) {
    DeadlineLinearActionBar* bar = view.panel()->rows().first()->linearBar();
    const int right = paintMenu(painter, view, bar->stateChip(), bar->stateMenu(), 0);
    paintMenu(painter, view, bar->assigneeChip(), bar->assigneeMenu(), right + 12);
  }
  painter.end();
  return shot.save(args.at(3)) ? 0 : 1;
}
