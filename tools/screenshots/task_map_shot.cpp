// task-map-shot light|dark STEP OUTPUT.png [en]: the household task map of a
// small household (a vault, Todoist and one pipeline provider), at one STEP:
// "map" (the members, a member's words and the errands' list removal in
// their bubbles), "member" (a member's panel with its source tabs),
// "errands" (the errands' panel under the vault, its source and list tabs),
// "connect" (no vault yet: the invitation to connect one), "vault-list"
// (the vault's checklist on its own), or mid-way through a pick on the
// shared tick: "panel-in" (a member's panel growing in as it fades in) and
// "panel-switch" (the member's panel leaving as the errands' comes).
#include <QApplication>
#include <QVBoxLayout>

#include "app/ui/animation_tick.h"
#include "kingdom/taskmap/kingdom_task_map_view.h"
#include "kingdom/taskmap/kingdom_task_scope_panel.h"
#include "kingdom/taskmap/kingdom_todoist_tasks_view.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"
#include "tools/screenshots/shot_setup.h"

namespace {

// The one instant this shot hangs on: the clock, the row context, the due dates and the activity
// all start from it, so moving it shifts them together and keeps their distances.
const QDateTime kNow(QDate(2026, 3, 10), QTime(17, 30), kParis);

// Gold follows from the XP by integer division, so the remainder is dropped: 30 XP gives 7 gold,
// 45 gives 11, 10 gives 2. Without a due date the quest stays undated. The texts are read as UTF-8
// because the titles and paths carry accents.
VaultSideQuest task(const char* id, const char* title, const char* path, qint64 xp,
                    std::optional<QDateTime> due = std::nullopt) {
  VaultSideQuest quest;
  quest.id = QString::fromUtf8(id);
  quest.title = QString::fromUtf8(title);
  quest.sourceRel = QString::fromUtf8(path);
  quest.xp = xp;
  quest.gold = xp / 4;
  quest.due = due;
  return quest;
}

KingdomTaskMapInputs household() {
  KingdomTaskMapInputs in;
  in.locale = QLocale(QLocale::French);
  in.mode = RPGMode::comic;
  in.profiles = {{"sam", "Sam", ""}, {"lea", "Léa", "enfant"}, {"tom", "Tom", "enfant"}, {"ana", "Ana", ""}};
  in.creditProfileId = QStringLiteral("sam");
  // A list and its tasks meet through the path, which must be spelled the same in both: Courses
  // has three tasks, Pharmacie one and Noël none.
  in.taskLists = {{"02 - Maison/Listes/Courses.md", "Courses"},
                  {"02 - Maison/Listes/Pharmacie.md", "Pharmacie"},
                  {"02 - Maison/Listes/Noël.md", "Noël"}};
  // Léa's and Tom's tasks lie in folders bearing their names, while Sam's and Ana's start with the
  // name in the title; v8841's neighbours and v12 include titles with no name at all. Due dates
  // fall a day before, at, an hour after and a day after the shot's instant.
  in.tasks = {
      task("v1", "Bain du soir", "01 - Enfants/Léa/Tâches récurrentes.md", 30, kNow),
      task("v2", "Brossage des dents", "01 - Enfants/Léa/Tâches récurrentes.md", 20),
      task("v3", "Réviser le contrôle de maths", "01 - Enfants/Tom/Tâches.md", 80, kNow.addDays(1)),
      task("v4", "Lire un chapitre", "01 - Enfants/Tom/Tâches.md", 40),
      task("v5", "Pain", "02 - Maison/Listes/Courses.md", 10),
      task("v6", "Lait", "02 - Maison/Listes/Courses.md", 10),
      task("v7", "Tomates", "02 - Maison/Listes/Courses.md", 10),
      task("v8", "Doliprane", "02 - Maison/Listes/Pharmacie.md", 15),
      task("v9", "Sam payer la facture d'électricité", "notes.md", 120, kNow.addDays(-1)),
      task("v10", "Sam ranger le garage", "notes.md", 60),
      task("v11", "Ana ménage du salon", "notes.md", 50),
      task("todoist:8841", "Sam rdv garagiste", "Todoist/Maison", 45, kNow.addSecs(3600)),
      task("todoist:8842", "Acheter un cadeau pour Mamie", "Todoist/Famille", 35),
      task("pipeline:asana-1", "Sam préparer la réunion de parents", "Asana", 90),
      task("v12", "Appeler le plombier", "notes.md", 25),
  };
  // Newest first, five and ten minutes before the shot's instant. The list removal belongs to no
  // profile, the completed task to Léa.
  in.activityEvents = {
      {"rm1", std::nullopt, VaultActivityKind::listItemRemoved, "Courses", "Œufs retirés de la liste Courses",
       kNow.addSecs(-300)},
      {"c1", QStringLiteral("lea"), VaultActivityKind::taskCompleted, "Rangement", "J'ai rangé ma chambre !",
       kNow.addSecs(-600)},
  };
  in.completedByProfileID = {{"lea", 2}};
  return in;
}

// The id must equal that of the Asana task in household(), since it is what the two have in
// common. The item can be opened but not completed from here.
QList<KingdomProductiveItem> pipelineItems() {
  KingdomProductiveItem item;
  item.id = QStringLiteral("pipeline:asana-1");
  item.providerID = QStringLiteral("asana");
  item.providerName = QStringLiteral("Asana");
  item.url = QStringLiteral("https://app.asana.com/0/1/2");
  item.canOpen = true;
  item.canComplete = false;
  return {item};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4,
                "task-map-shot light|dark map|member|errands|connect|vault-list|panel-in|panel-switch OUTPUT.png "
                "[en]"))
    return 1;
  const QString step = args.at(2);
  ManualClock clock(kNow, kParis);
  ManualScheduler scheduler(clock);
  RecordingUrlOpener opener;
  const KingdomTaskMapInputs in = household();
  const KingdomTaskRowContext context{RPGMode::comic, kNow, kParis, Loc::currentLanguage()};

  // This step needs no map, so it builds its own window and returns before the view is made.
  if (step == QLatin1String("vault-list")) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kelvara"));
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Theme::color(Theme::cardElevated, &window));
    window.setPalette(palette);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(18, 18, 18, 18);
    QList<VaultSideQuest> vault;
    for (const VaultSideQuest& t : in.tasks) {
      if (!t.id.startsWith(QStringLiteral("pipeline:"))) vault.append(t);
    }
    column->addWidget(new KingdomTodoistTasksView(vault, true, context, opener, &window));
    // The stretch takes the spare height, which keeps the list at the top of the fixed window.
    column->addStretch(1);
    window.resize(480, 560);
    window.show();
    QApplication::processEvents();
    return window.grab().save(args.at(3)) ? 0 : 1;
  }

  KingdomTaskMapViewInputs inputs;
  inputs.model = KingdomTaskMapModel(in);
  inputs.productiveItems = pipelineItems();
  // The "connect" step differs from "map" by this flag alone; the tasks and sources stay the same.
  inputs.hasNestrovaFolder = step != QLatin1String("connect");
  inputs.connectedSources = {{"nestrova", "Nestrova"}, {"todoist", "Todoist"}, {"asana", "Asana"}};
  inputs.rowContext = context;
  inputs.locale = QLocale(QLocale::French);
  KingdomTaskMapView view(scheduler, clock, opener);
  view.setWindowTitle(QStringLiteral("Kelvara"));
  view.resize(shotSize({1100, 720}));
  view.setInputs(inputs);
  if (step.startsWith(QLatin1String("panel-"))) {
    // The pick runs on a tick of the shot's own time, stopped mid-way.
    DesktopMotion::overrideForTesting(true);
    qint64 nowMs = 0;
    // The tick reads nowMs by reference, so time moves only when the code below changes it and
    // then calls advance().
    AnimationTick tick([&nowMs] { return nowMs; });
    view.setAnimationTick(&tick);
    // Sam's panel opens at time 0, so that the jump to 1000 ms below comes between its entry and
    // the second pick.
    if (step == QLatin1String("panel-switch")) view.selectProfile(QStringLiteral("sam"));
    view.show();
    QApplication::processEvents();
    nowMs = 1000;
    tick.advance();
    if (step == QLatin1String("panel-switch")) {
      view.selectZone(QStringLiteral("errands"));
    } else {
      view.selectProfile(QStringLiteral("sam"));
    }
    // The frame is taken 45 ms after the pick, at 1045 ms; a larger step would show a later point
    // of the movement.
    nowMs += 45;
    tick.advance();
    QApplication::processEvents();
    return view.grab().save(args.at(3)) ? 0 : 1;
  }
  if (step == QLatin1String("member")) view.selectProfile(QStringLiteral("sam"));
  if (step == QLatin1String("errands")) {
    // The zone comes first, because the source is then chosen on the panel that this pick brings
    // up.
    view.selectZone(QStringLiteral("errands"));
    view.scopePanel()->selectSource(QStringLiteral("nestrova"));
  }
  // "map" and "connect" arrive here with nothing picked.
  view.show();
  QApplication::processEvents();
  return view.grab().save(args.at(3)) ? 0 : 1;
}
