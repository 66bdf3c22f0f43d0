// kingdom-forge-shot light|dark map|board|menus|workspace OUTPUT.png [en]:
// "map" draws the ticket forge at 1440 × 900 points over a made-up team: six
// people at their stacks in their sprites, one speaking, a followed ticket,
// a card halfway between two stacks and the targeted person's inbox;
// "board" the same with the board of everyone's tickets in progress; "menus"
// the top bar's member target opened under it; "workspace" the workspace
// badge, compact and full, with its menu.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "app/ui/choice_list.h"
#include "app/ui/overlay_host.h"
#include "kingdom/forge/forge_choice_menu.h"
#include "kingdom/forge/forge_top_bar.h"
#include "kingdom/forge/kingdom_ticket_forge_map_view.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "kingdom/forge/kingdom_ticket_workspace_menu.h"
#include "kingdom/forge/testing/fake_forge_linear.h"
#include "kingdom/forge/testing/forge_test_person.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"
#include "tools/screenshots/shot_setup.h"

namespace {

LinearIssue ticket(int number, const char* type, const char* stateName, const char* assignee, const char* title) {
  LinearIssue issue;
  issue.id = QString::number(number);
  issue.identifier = QStringLiteral("ENG-%1").arg(number);
  issue.title = QString::fromUtf8(title);
  issue.stateID = QString::fromUtf8(stateName);
  issue.stateType = QString::fromUtf8(type);
  issue.stateName = QString::fromUtf8(stateName);
  issue.teamName = QStringLiteral("Core");
  issue.assigneeID = QString::fromUtf8(assignee);
  return issue;
}

KingdomLivePerson member(const char* id, const char* name, const char* column, QList<LinearIssue> issues,
                         bool currentUser = false) {
  KingdomLivePerson person = forgeTestPerson(id, std::move(issues), currentUser);
  person.name = QString::fromUtf8(name);
  person.forgeColumnID = QString::fromUtf8(column);
  person.spriteAssetName = KingdomLinearSpriteResolver::fallbackSpriteAssetName(person.name);
  return person;
}

int workspaceShot(const QString& output) {
  LinearWorkspace first;
  first.id = QStringLiteral("w1");
  first.name = QStringLiteral("Kelvara");
  LinearWorkspace second;
  second.id = QStringLiteral("w2");
  second.name = QStringLiteral("Atelier du dimanche");
  KingdomTicketWorkspaceMenu::Inputs in{QStringLiteral("Kelvara"), {first, second}, QStringLiteral("w1"), {}, {}, true};
  // The badges, and the list a click on the compact one opens, on its card.
  QWidget window;
  window.setAutoFillBackground(true);
  window.resize(480, 320);
  auto* compact = new KingdomTicketWorkspaceMenu(in, &window);
  compact->move(20, 20);
  in.compactBadge = false;
  auto* full = new KingdomTicketWorkspaceMenu(in, &window);
  full->move(60, 16);
  window.show();
  ChoiceList* list = compact->openMenu();
  QApplication::processEvents();
  const QPoint end = list->mapTo(&window, QPoint(list->width(), list->height())) + QPoint(28, 28);
  return window.grab(QRect(QPoint(0, 0), QSize(end.x(), std::max(120, end.y())))).save(output) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "kingdom-forge-shot light|dark map|board|menus|workspace OUTPUT.png [en]")) return 2;
  const QString output = args.at(3);
  if (args.at(2) == QLatin1String("workspace")) return workspaceShot(output);

  QList<KingdomLivePerson> people{
      member("zoe", "Zoé", "active",
             {ticket(7, "started", "In Progress", "zoe", "Les avoirs oubliés de l'export"),
              ticket(8, "started", "In Progress", "zoe", "Le calendrier partagé se fige"),
              ticket(9, "unstarted", "Todo", "zoe", "Traduire les rappels")},
             true),
      member("bob", "Bob", "review",
             {ticket(12, "started", "In Review", "bob", "Relire la synchronisation"),
              ticket(13, "started", "In Review", "bob", "Des badges plus nets")}),
      member("lea", "Léa", "backlog",
             {ticket(21, "unstarted", "Todo", "lea", "Un tableau des délais"),
              ticket(22, "backlog", "Backlog", "lea", "Exporter en PDF"),
              ticket(23, "backlog", "Backlog", "lea", "Nettoyer les vieux jetons")}),
      member("hugo", "Hugo", "done",
             {ticket(31, "completed", "Done", "hugo", "La connexion Linear"),
              ticket(32, "completed", "Done", "hugo", "Les toasts d'erreur")}),
      member("ines", "Inès", "active", {ticket(41, "started", "In Progress", "ines", "La carte des tâches")}),
      member("sam", "Sam", "backlog", {ticket(51, "unstarted", "Todo", "sam", "Un meilleur onboarding")}),
  };

  people[3].speechID = QStringLiteral("linear-done|hugo");
  people[3].speechText = QStringLiteral("Deux tickets livrés !");
  ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  FakeForgeLinear linear;
  RecordingUrlOpener opener;
  KingdomTicketForgeModel model({people, {}, QStringLiteral("zoe"), std::nullopt, QStringLiteral("12"),
                                 QStringLiteral("Kelvara")},
                                linear, scheduler, opener, {});
  AnimationTick tick([] { return qint64(0); });
  KingdomTicketForgeMapView view(model, tick, scheduler, clock, {}, [] { return false; });
  model.appear();
  model.launchTicketFlight(ForgeTicketFlight::make("13", "ENG-13", "active", "review"));
  scheduler.advance(KingdomTicketForgeModel::kFlightStep * 3);
  if (args.at(2) == QLatin1String("board")) model.openBoard(ForgeBoardScope::team(), QStringLiteral("active"));
  view.resize(1440, 900);
  view.show();
  QApplication::processEvents();
  if (args.at(2) == QLatin1String("menus")) {
    // The member list under its label, as a click opens it, on the map's
    // overlay.
    new OverlayHost(&view);
    view.topBar()->memberMenu()->openMenu();
    QApplication::processEvents();
  }

  QImage shot = shotImage(view);
  QPainter painter(&shot);
  view.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.end();
  return shot.save(output) ? 0 : 1;
}
