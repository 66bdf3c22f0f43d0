// Who walks the realm map in the home as the application wires it: the whole
// app over the backend stand-in on loopback, the user a guild member and
// connected to Linear through the backend, the calendars on the desktop's
// stand-in.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QCoroTask>

#include <algorithm>

#include "app/tovik_mac_app.h"
#include "app/ui/animation_tick.h"
#include "data/inhabitant_store.h"
#include "data/own_addresses.h"
#include "data/quest_store.h"
#include "kingdom/core/testing/coordinator_publication.h"
#include "kingdom/forge/forge_top_bar.h"
#include "kingdom/forge/kingdom_ticket_forge_map_view.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "kingdom/live/kingdom_live_overlay_view.h"
#include "kingdom/live/kingdom_live_playback.h"
#include "kingdom/live/kingdom_live_summary_dock.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/panels/kingdom_quest_board_marker.h"
#include "kingdom/panels/kingdom_quest_board_panel_model.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_sidebar_view.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/taskmap/kingdom_task_map_view.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "platform/color_scheme/desktop_motion.h"
#include "services/guild/guild_service.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"

namespace {

// On top of the stand-in's default script: the user (Léa Martin) in a team
// of five, Dora without a ticket; the user's four tickets, one done, and the
// team's seven.
constexpr char kTeamOfFive[] = R"({"routes": [
    {"method": "GET", "path": "/api/linear/issues", "json": {"viewerName": "Léa Martin", "workspaceName": "Atelier",
     "issues": [{"id": "i-1", "identifier": "PRD-1", "title": "Corriger l'export", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "unstarted", "stateName": "Todo", "assigneeID": "m-lea", "assigneeName": "Léa Martin", "creatorName": "Robert Martin", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []},
       {"id": "i-2", "identifier": "PRD-2", "title": "Mettre à jour l'accueil", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "started", "stateName": "In Progress", "assigneeID": "m-lea", "assigneeName": "Léa Martin", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []},
       {"id": "i-3", "identifier": "PRD-3", "title": "Relire la maquette", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "started", "stateName": "In Review", "assigneeID": "m-lea", "assigneeName": "Léa Martin", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []},
       {"id": "i-4", "identifier": "PRD-4", "title": "Publier la 2.3", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "completed", "stateName": "Done", "assigneeID": "m-lea", "assigneeName": "Léa Martin", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []}],
     "teamIssues": [{"id": "i-1", "identifier": "PRD-1", "title": "Corriger l'export", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "unstarted", "stateName": "Todo", "assigneeID": "m-lea", "assigneeName": "Léa Martin", "creatorName": "Robert Martin", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []},
       {"id": "i-2", "identifier": "PRD-2", "title": "Mettre à jour l'accueil", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "started", "stateName": "In Progress", "assigneeID": "m-lea", "assigneeName": "Léa Martin", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []},
       {"id": "i-3", "identifier": "PRD-3", "title": "Relire la maquette", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "started", "stateName": "In Review", "assigneeID": "m-lea", "assigneeName": "Léa Martin", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []},
       {"id": "i-4", "identifier": "PRD-4", "title": "Publier la 2.3", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "completed", "stateName": "Done", "assigneeID": "m-lea", "assigneeName": "Léa Martin", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []},
       {"id": "i-5", "identifier": "PRD-5", "title": "Nettoyer les traductions", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "unstarted", "stateName": "Todo", "assigneeID": "m-robert", "assigneeName": "Robert Martin", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []},
       {"id": "i-6", "identifier": "PRD-6", "title": "Accélérer la recherche", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "started", "stateName": "In Progress", "assigneeID": "m-chloe", "assigneeName": "Chloé Petit", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []},
       {"id": "i-7", "identifier": "PRD-7", "title": "Documenter l'API", "priority": 2, "teamID": "t-prd", "teamName": "Produit", "stateType": "backlog", "stateName": "Backlog", "assigneeID": "m-karim", "assigneeName": "Karim Haddad", "labels": [], "attachments": [], "comments": [], "workflowStates": [], "teamMembers": []}]}},
    {"method": "GET", "path": "/api/linear/teams", "json": {"teams": [{"id": "t-prd", "key": "PRD", "name": "Produit",
     "members": [{"id": "m-lea", "name": "Léa Martin", "email": "lea@example.com"}, {"id": "m-robert", "name": "Robert Martin", "email": "bob@example.com"}, {"id": "m-chloe", "name": "Chloé Petit"}, {"id": "m-karim", "name": "Karim Haddad"}, {"id": "m-dora", "name": "Dora Vidal"}], "workflowStates": [], "projects": [], "labels": []}]}}
  ]})";

struct LiveCastHome : KingdomAppTestBed {
  qint64 now = 1000;
  AnimationTick tick{[this] { return now; }};
  BackendStandin standin;
  KingdomGiverAliasStore giverAliases{folders, clock, prefs};
  std::unique_ptr<KingdomCalendarView> home;

  LiveCastHome() {
    DesktopMotion::overrideForTesting(false);
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    standin.listen();
    StandinScript::load(StandinScript::defaultScript(), standin);
    StandinScript::load(kTeamWithGuildColleague, standin);
    useStandinAsMember(standin);
  }
  ~LiveCastHome() {
    home.reset();
    app.reset();
    DesktopMotion::overrideForTesting(std::nullopt);
  }

  // The home over the app as it runs once its secrets are read: false when
  // the guild's key never is.
  bool start() {
    startApp();
    if (!QTest::qWaitFor([&] { return app->guild().isMember(); }, 5000)) return false;
    KingdomCalendarView::KingdomStores stores{*overrides, *seen};
    stores.giverAliases = &giverAliases;
    home = std::make_unique<KingdomCalendarView>(homeInputs(&tick), stores);
    home->resize(1440, 900);
    home->show();
    return true;
  }

  KingdomMapView* map() const { return qobject_cast<KingdomMapView*>(home->stage()->surfaceWidget()); }
  // The map's live layer: what it draws walking.
  KingdomLiveOverlayView* live() const {
    return qobject_cast<KingdomLiveOverlayView*>(map()->child(KingdomMapView::Layer::liveOverlay));
  }

  // Runs the scheduler until the kingdom's refresh is over and `done` holds.
  bool settles(const std::function<bool()>& done) {
    return QTest::qWaitFor(
        [&] {
          scheduler.runDue();
          return !home->coordinator().isRefreshing() && !home->coordinator().isAuxiliaryRefreshing() &&
                 !home->coordinator().isRebuilding() && done();
        },
        10000);
  }

  const KingdomMapActor* actorNamed(const QString& name) const {
    for (const KingdomMapActor& actor : live()->inputs().model.mapActors) {
      if (actor.displayName == name) return &actor;
    }
    return nullptr;
  }
};

// A Linear colleague the guild board recognises walks as the guild's
// character, and the giver of a pending invitation walks in with it, from
// the rebuild that first meets them: the contract board keeps only the
// offers nobody on the map gives.
TEST(KingdomLiveCastHome, AGuildColleagueWearsTheirCharacterAndAnOfferGiverWalksTheMap) {
  LiveCastHome k;
  k.prefs.set(QString::fromLatin1(OwnAddresses::kOrganizerEmailKey), QStringLiteral("moi@exemple.fr"));
  k.calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
  const StoreEvent review = k.invitation(QStringLiteral("revue"), QStringLiteral("Camille Roux"),
                                         QStringLiteral("camille@ailleurs.fr"));
  k.calendars.setEvents({review});
  ASSERT_TRUE(k.start());
  ASSERT_NE(k.map(), nullptr);
  ASSERT_NE(k.live(), nullptr);
  const auto fromCamille = [](const QuestOffers::Offer& offer) {
    return offer.giver == QStringLiteral("Camille Roux");
  };
  // The first refresh reads Linear, the guild's board, the calendars and
  // the pipeline, which brings a meeting of its own to answer.
  ASSERT_TRUE(k.settles([&] {
    return k.actorNamed(QStringLiteral("Bruno")) && k.actorNamed(QStringLiteral("Camille Roux")) &&
           k.home->snapshot().questOffers.size() == 2;
  }));

  // Robert, of the Linear team, is Bruno of the guild.
  EXPECT_EQ(k.actorNamed(QStringLiteral("Robert Martin")), nullptr);
  const KingdomMapActor* bruno = k.actorNamed(QStringLiteral("Bruno"));
  ASSERT_NE(bruno, nullptr);
  EXPECT_EQ(bruno->spriteAssetName, std::optional<QString>(QStringLiteral("tovik_darkEpic_gardien")));
  EXPECT_TRUE(bruno->emailKeys.contains(QStringLiteral("email:bob@example.com")));

  // Camille, met in her invitation, is an inhabitant of the book and walks
  // the map carrying her offer.
  const QList<Inhabitant>& book = k.app->inhabitants().book();
  const auto camille = std::find_if(book.cbegin(), book.cend(), [](const Inhabitant& i) {
    return i.displayName == QStringLiteral("Camille Roux");
  });
  ASSERT_NE(camille, book.cend());
  const KingdomMapActor* giver = k.actorNamed(QStringLiteral("Camille Roux"));
  ASSERT_NE(giver, nullptr);
  EXPECT_EQ(giver->id, camille->id);
  EXPECT_EQ(giver->homeRealm, KingdomRealmID::tickets);
  EXPECT_TRUE(giver->emailKeys.contains(QStringLiteral("email:camille@ailleurs.fr")));
  const QuestOfferGivers::Assignment& given = k.map()->model().inputs().world.offerAssignment;
  ASSERT_TRUE(given.byActor.contains(giver->id));
  ASSERT_EQ(given.byActor.value(giver->id).size(), 1);
  EXPECT_TRUE(fromCamille(given.byActor.value(giver->id).first()));
  EXPECT_EQ(k.live()->inputs().questOffersByActorID, given.byActor);
  // The board keeps the stand-in's meeting, which nobody gives.
  auto* board = qobject_cast<KingdomQuestBoardMarker*>(k.map()->child(KingdomMapView::Layer::contractBoard));
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->inputs().offers.size(), 1);
  EXPECT_EQ(board->inputs().offers.first().giver, std::nullopt);
  // The playback walks the same cast.
  EXPECT_EQ(k.home->livePlayback().actors(), k.live()->inputs().model.mapActors);

  // A new giver walks in from the very rebuild that meets her, though the
  // book learns of her only once that rebuild has fed the map.
  k.calendars.setEvents({review, k.invitation(QStringLiteral("atelier"), QStringLiteral("Dora Vidal"),
                                              QStringLiteral("dora@ailleurs.fr"))});
  QCoro::waitFor(k.app->questStore().reloadCurrentWindow());
  EXPECT_EQ(k.actorNamed(QStringLiteral("Dora Vidal")), nullptr);
  k.home->coordinator().rebuildSnapshot(true);
  waitForPublication(k.home->coordinator());
  const KingdomMapActor* dora = k.actorNamed(QStringLiteral("Dora Vidal"));
  ASSERT_NE(dora, nullptr);
  EXPECT_TRUE(k.map()->model().inputs().world.offerAssignment.byActor.contains(dora->id));
  EXPECT_EQ(k.home->livePlayback().actors(), k.live()->inputs().model.mapActors);
}

// The household task map holds the snapshot's household tasks: the Todoist
// tasks the backend reads come after the vault's, every one in some zone.
TEST(KingdomLiveCastHome, TheHouseholdTaskMapHoldsTheTodoistTasks) {
  LiveCastHome k;
  ASSERT_TRUE(k.start());
  ASSERT_TRUE(k.settles([&] { return !k.home->snapshot().todoistTasks.isEmpty(); }));
  const KingdomRealmSnapshot snap = k.home->snapshot();
  k.home->model().openTaskMap(std::nullopt);
  auto* map = qobject_cast<KingdomTaskMapView*>(k.home->stage()->surfaceWidget());
  ASSERT_NE(map, nullptr);
  QStringList zoned;
  for (const KingdomTaskZoneSummary& zone : map->inputs().model.zones)
    for (const VaultSideQuest& task : zone.tasks) zoned << task.id;
  for (const TodoistTask& task : snap.todoistTasks)
    EXPECT_TRUE(zoned.contains(QStringLiteral("todoist:") + task.id)) << task.title.toStdString();
  EXPECT_EQ(zoned.size(), snap.taskQuests.size());
}

// With Linear and Todoist answering, the sidebar's tasks and tickets are
// the tasks the household task map holds and the tickets the forge holds,
// the tasks as the live summary names them.
TEST(KingdomLiveCastHome, TheTasksAndTicketsRealmsCountWhatTheirScreensHold) {
  LiveCastHome k;
  ASSERT_TRUE(k.start());
  ASSERT_TRUE(k.settles([&] {
    return !k.home->snapshot().linearIssues.isEmpty() && !k.home->snapshot().todoistTasks.isEmpty();
  }));
  const auto spotCount = [&](KingdomRealmID realm) {
    for (const KingdomRealmSpot& spot : k.home->sidebar()->inputs().spots)
      if (spot.id == realm) return spot.count;
    return qint64(-1);
  };
  auto* dock = k.map()->findChild<KingdomLiveSummaryDock*>();
  ASSERT_NE(dock, nullptr);
  const qint64 tasks = spotCount(KingdomRealmID::family);
  const qint64 tickets = spotCount(KingdomRealmID::tickets);
  EXPECT_EQ(tasks, dock->pillViews().at(1)->model().value);
  k.home->model().openTaskMap(std::nullopt);
  auto* taskMap = qobject_cast<KingdomTaskMapView*>(k.home->stage()->surfaceWidget());
  ASSERT_NE(taskMap, nullptr);
  qsizetype zoned = 0;
  for (const KingdomTaskZoneSummary& zone : taskMap->inputs().model.zones) zoned += zone.tasks.size();
  EXPECT_GE(tasks, 1);
  EXPECT_EQ(tasks, zoned);

  k.home->model().openRealm(KingdomRealmID::tickets);
  QCoreApplication::processEvents();
  auto* forge = qobject_cast<KingdomTicketForgeMapView*>(k.home->stage()->surfaceWidget());
  ASSERT_NE(forge, nullptr);
  EXPECT_GE(tickets, 1);
  EXPECT_EQ(tickets, forge->model().visibleIssues().size());
}

// A team of five, Dora without a ticket; seven tickets of which one done,
// the user's three open ones among the six: each figure names one thing and
// says it alike wherever it shows.
TEST(KingdomLiveCastHome, TheTicketFiguresAgreeOnATeamOfFive) {
  LiveCastHome k;
  StandinScript::load(kTeamOfFive, k.standin);
  ASSERT_TRUE(k.start());
  ASSERT_TRUE(k.settles([&] { return k.home->snapshot().linearTeamIssues.size() == 7; }));
  const KingdomRealmSpot tickets = k.home->snapshot().spot(KingdomRealmID::tickets);
  EXPECT_EQ(tickets.count, 6) << "the open tickets";
  EXPECT_EQ(tickets.personalCount, 3) << "the user's";
  auto* dock = k.map()->findChild<KingdomLiveSummaryDock*>();
  ASSERT_NE(dock, nullptr);
  const KingdomLiveSummaryPillModel assigned = dock->pillViews().at(3)->model();
  EXPECT_EQ(assigned.value, 3);
  EXPECT_EQ(assigned.toolTip(), QStringLiteral("Tickets assignés\u00A0: 3"));

  k.home->model().openRealm(KingdomRealmID::tickets);
  QCoreApplication::processEvents();
  auto* forge = qobject_cast<KingdomTicketForgeMapView*>(k.home->stage()->surfaceWidget());
  ASSERT_NE(forge, nullptr);
  EXPECT_EQ(forge->topBar()->countsText(), QStringLiteral("5 membres · 6 tickets"));
  EXPECT_EQ(k.home->sidebar()->inputs().spots, k.home->snapshot().spots);
}

// Robert's ticket for the user, still to do, is offered on the contract
// board under its own state's name, not as "backlog".
TEST(KingdomLiveCastHome, ATicketOfferedOnTheBoardNamesItsOwnState) {
  LiveCastHome k;
  StandinScript::load(kTeamOfFive, k.standin);
  ASSERT_TRUE(k.start());
  const auto offered = [&]() -> std::optional<QuestOffers::Offer> {
    for (const QuestOffers::Offer& offer : k.home->snapshot().questOffers)
      if (offer.id == QLatin1String("linear:i-1")) return offer;
    return std::nullopt;
  };
  ASSERT_TRUE(k.settles([&] { return offered().has_value(); }));
  EXPECT_EQ(KingdomQuestBoardPanelModel::metaLine(*offered()),
            QStringLiteral("PRD-1 · de Robert Martin · Todo"));
}

}  // namespace
