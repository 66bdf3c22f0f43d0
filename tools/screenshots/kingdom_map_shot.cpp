// kingdom-map-shot light|dark map|badge|expedition|stage1|stage5|tour0|tour4|tour11|tour12 OUTPUT.png:
// the kingdom map screen at 1280 × 720 as the kingdom shows it: with its
// markers, a campaign banner and the guild hall's hover card ("badge": with
// the Linear workspace badge beside the tickets realm); during an
// expedition (the post dimmed); a new player's kingdom (every building at
// its first stage) and a grown one (every building at its last); and at
// stops 0, 4, 11 (the kingdom growing) and 12 of the guided tour.
#include <QApplication>
#include <QEnterEvent>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include "app/ui/animation_tick.h"
#include "kingdom/forge/kingdom_ticket_workspace_menu.h"
#include "kingdom/map/kingdom_map_building_overlay_view.h"
#include "kingdom/map/kingdom_map_layers_view.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/map/tour/kingdom_tour_overlay.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/kingdom/kingdom_building.h"
#include "tools/screenshots/shot_setup.h"

namespace {

qint64 virtualNowMs = 0;

void settle() {
  QEventLoop loop;
  QTimer::singleShot(120, &loop, &QEventLoop::quit);
  loop.exec();
}

KingdomMapViewModel::Inputs inputs(bool expedition, qint64 tovikLevel) {
  KingdomMapViewModel::Inputs in;
  in.spots = {{KingdomRealmID::family, 5, 2},   {KingdomRealmID::personal, 3, 3},
              {KingdomRealmID::factions, 1, 0}, {KingdomRealmID::reminders, 0, 0},
              {KingdomRealmID::tickets, 12, 4}, {KingdomRealmID::deadlines, 2, 0}};
  in.buildingArt = KingdomMapLayersView::progressiveBuildingsAvailable();
  in.tovikLevel = tovikLevel;
  in.expeditionRunning = expedition;

  KingdomMapWorldState::Inputs world;
  WorldBossBoard board;
  board.boss.key = QStringLiteral("wyrm");
  board.boss.hp = 10000;
  board.boss.dealt = 2500;
  board.boss.rage = 30;
  board.boss.status = QStringLiteral("active");
  world.worldBossBoard = board;
  in.worldBossBoard = board;
  world.ambientMotion = false;
  Campaigns::Campaign moving;
  moving.title = QStringLiteral("Déménagement");
  moving.realm = WorldQuests::Realm::family;
  moving.chapters.resize(5);
  moving.chapters[0].completed = true;
  world.campaigns = {moving};
  in.world = KingdomMapWorldState::derive(world);

  GuildBoard::Season season;
  season.boss.key = QStringLiteral("golem_procrastination");
  season.boss.emoji = QStringLiteral("🗿");
  season.boss.nameFR = QStringLiteral("Golem de la Procrastination");
  season.boss.nameEN = QStringLiteral("Procrastination Golem");
  season.boss.hp = 12000;
  season.boss.hpLeft = 7420;
  in.guildSeason = season;
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (!takeLook(args, 4,
                "kingdom-map-shot light|dark map|badge|expedition|stage1|stage5|tour0|tour4|tour11|tour12 "
                "OUTPUT.png"))
    return 2;
  const QString scene = args.at(2);

  AnimationTick tick([] { return virtualNowMs; });
  ManualClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc());
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  KingdomMapView view(tick, scheduler, preferences, {});
  view.resize(1280, 720);

  KingdomMapView::Extras extras;
  WeeklyBoss::Boss weekly;
  weekly.title = QStringLiteral("Hydre des factures");
  extras.weeklyBoss = weekly;
  const qint64 level = scene == QLatin1String("stage1")   ? 1
                       : scene == QLatin1String("stage5") ? KingdomBuildingProgression::maxEvolutionTovikLevel
                                                          : 14;
  view.setInputs(inputs(scene == QLatin1String("expedition"), level), extras);
  if (scene == QLatin1String("badge")) {
    LinearWorkspace workspace;
    workspace.id = QStringLiteral("w1");
    workspace.name = QStringLiteral("Kelvara");
    KingdomTicketWorkspaceMenu::Inputs badge;
    badge.workspaceName = workspace.label();
    badge.workspaces = {workspace};
    badge.selectedWorkspaceID = workspace.id;
    view.setTicketWorkspaceMenu(new KingdomTicketWorkspaceMenu(std::move(badge), &view));
  }
  const bool tour = scene.startsWith(QLatin1String("tour"));
  view.setAutoStartTour(tour);
  view.show();
  settle();

  if (scene == QLatin1String("map")) {
    // The pointer over the guild hall.
    for (KingdomMapBuildingHotspotButton* button : view.layersView()->hotspotOverlay()->buttons()) {
      if (button->hotspot().spot.id != KingdomRealmID::factions) continue;
      QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), button->mapToGlobal(QPointF(10, 10)));
      QApplication::sendEvent(button, &enter);
    }
  } else if (tour) {
    const int stop = scene.mid(4).toInt();
    for (int i = 0; i < stop; ++i) {
      view.tourOverlay()->nextButton()->click();
      // The last stop shows the kingdom grown to its end.
      if (i == 10 && stop == 12) scheduler.advance(std::chrono::milliseconds(3'000));
    }
    // Let the camera land, then, at the eleventh stop, the kingdom grow for
    // a second.
    virtualNowMs += 10'000;
    settle();
    if (stop == 11) scheduler.advance(std::chrono::milliseconds(1'300));
  }
  settle();
  const QImage shot = view.grab().toImage();
  return shot.save(args.at(3)) ? 0 : 1;
}
