// kingdom-app-home-shot light|dark SCENE WIDTHxHEIGHT OUTPUT.png: the kingdom
// home as the application wires it, over the whole app's stores on
// stand-ins of the desktop and the backend's loopback stand-in (the user a
// guild member, Linear linked through the backend, a household vault with
// tasks, two invitations awaiting an answer). SCENE is one of:
// "live", the realm map with the guild colleague Bruno (Robert of the Linear
// team, in his guild character's sprite) and Camille and Dora, the givers
// of the invitations, walking it by the ticket forge; "giver", Camille's
// offers opened from her marker; "hover", the pointer resting on Camille,
// her card shown whole, with the two lines of the bubble of a meeting
// starting in twelve minutes and the user's character setting off with its
// words after a reminder done; "realm", the factions realm, the guild hall
// beside the vault's tasks; "board", the contract board's popover open over
// the map; "week" and "month", the calendars with the navigation bar
// unfolded over their bottom strips; "map", the realm map with the
// kingdom's own stores (the journey card, a campaign, the week's boss on a
// to-do overdue since yesterday); "tasks", the household task map with the
// Todoist tasks, the errands' panel open; "thread", the living week with
// today's thread, a day-long seminar in it; with the kingdom's own stores
// and a to-do overdue since yesterday, "journey", the map with the journey
// card open on that to-do, "rest", the rest panel open over the map,
// "focus", the map with the keyboard on a building (its ring shown), "figure",
// the map with the keyboard on Bruno walking it (the ring round him), "rdv",
// the deadlines' appointments with tomorrow's 09:30 meeting among them;
// "hall", the guild hall with its week card, and "ranking", its ranking
// open; "missing", the map with the kingdom's own stores while the folder
// of calendars the app reads is gone, as the map then says.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "app/settings/language_store.h"
#include "app/testing/window_pointer.h"
#include "app/tovik_mac_app.h"
#include "app/ui/animation_tick.h"
#include "data/kingdom_actor_identity_store.h"
#include "data/own_addresses.h"
#include "kingdom/actors/kingdom_map_actor_badge.h"
#include "kingdom/deadlines/kingdom_deadline_scope_panel.h"
#include "kingdom/deadlines/kingdom_deadline_zone_marker.h"
#include "kingdom/deadlines/kingdom_deadlines_map_view.h"
#include "kingdom/journey/kingdom_journey_tracker_view.h"
#include "kingdom/live/kingdom_live_store.h"
#include "kingdom/map/kingdom_map_building_overlay_view.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/panels/kingdom_quest_board_marker.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/panels/kingdom_rest_campfire_marker.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_immersive_navigation_bar.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "kingdom/taskmap/kingdom_task_map_view.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/testing/kingdom_profile.h"
#include "kingdom/week/kingdom_week_calendar_map_model.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/event_store/vdir_event_store.h"
#include "services/guild/guild_service.h"
#include "social/guild/guild_hall_model.h"
#include "social/guild/guild_hall_view.h"
#include "tools/screenshots/app_bed_settle.h"
#include "tools/screenshots/shot_setup.h"

namespace {

bool write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 5,
                "kingdom-app-home-shot light|dark "
                "live|giver|hover|realm|board|week|month|map|tasks|thread|journey|rest|focus|rdv|hall|"
                "ranking|missing WxH "
                "OUTPUT.png"))
    return 2;
  const QString scene = args.at(2);
  const QStringList size = args.at(3).split(u'x');
  if (size.size() != 2) return 2;
  const QSize window(size.at(0).toInt(), size.at(1).toInt());
  DesktopMotion::overrideForTesting(false);

  // The folder of calendars set up where nothing is now (a disk not mounted,
  // a folder renamed away), for the "missing" scene: it outlives the app.
  std::unique_ptr<VdirEventStore> missingFolder;
  KingdomAppTestBed bed;
  // The app's own language choice follows the shot's: the app applies it.
  if (Loc::currentLanguage() == QLatin1String("en"))
    bed.prefs.set(QString::fromLatin1(LanguageStore::kKey), QStringLiteral("en"));
  bed.colors.set(args.at(1) == QLatin1String("dark") ? ColorScheme::dark : ColorScheme::light);
  BackendStandin standin;
  if (!standin.listen()) return 1;
  StandinScript::load(StandinScript::defaultScript(), standin);
  StandinScript::load(KingdomAppTestBed::kTeamWithGuildColleague, standin);
  bed.useStandinAsMember(standin);
  bed.prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
  bed.prefs.set(QString::fromLatin1(OwnAddresses::kOrganizerEmailKey), QStringLiteral("moi@exemple.fr"));
  bed.calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
  QList<StoreEvent> events{bed.invitation(QStringLiteral("Revue de sprint"), QStringLiteral("Camille Roux"),
                                          QStringLiteral("camille@ailleurs.fr")),
                           bed.invitation(QStringLiteral("Atelier"), QStringLiteral("Dora Vidal"),
                                          QStringLiteral("dora@ailleurs.fr"))};
  const bool ownStores = scene == QLatin1String("map") || scene == QLatin1String("tasks") ||
                         scene == QLatin1String("thread") || scene == QLatin1String("journey") ||
                         scene == QLatin1String("rest") || scene == QLatin1String("focus") ||
                         scene == QLatin1String("rdv") || scene == QLatin1String("missing");
  if (scene == QLatin1String("map") || scene == QLatin1String("journey") || scene == QLatin1String("rest") ||
      scene == QLatin1String("focus"))
    bed.calendars.setReminders({bed.overdueToDo()});
  if (scene == QLatin1String("rdv")) {
    // Tomorrow's 09:30 meeting of the user's, within the deadlines' day.
    bed.prefs.set(QString::fromLatin1(KingdomActorIdentityStore::kEmailAliasesKey),
                  QStringLiteral("moi@exemple.fr"));
    const QDate tomorrow = bed.clock.now().toTimeZone(bed.clock.timeZone()).date().addDays(1);
    StoreEvent standup = bed.invitation(QStringLiteral("Point d'équipe"), QString(), QString());
    standup.identifier = QStringLiteral("travail/point-equipe");
    standup.start = QDateTime(tomorrow, QTime(9, 30), bed.clock.timeZone());
    standup.end = standup.start.addSecs(1800);
    standup.occurrenceDate = standup.start;
    events.append(standup);
  }
  if (scene == QLatin1String("thread")) {
    // A seminar all day long beside the day's meetings.
    const QDate today = bed.clock.now().toTimeZone(bed.clock.timeZone()).date();
    StoreEvent seminar;
    seminar.identifier = QStringLiteral("travail/seminaire");
    seminar.calendarId = QStringLiteral("travail");
    seminar.title = QStringLiteral("Séminaire d'équipe");
    seminar.allDay = true;
    seminar.start = QDateTime(today, QTime(0, 0), bed.clock.timeZone());
    seminar.end = QDateTime(today.addDays(1), QTime(0, 0), bed.clock.timeZone());
    seminar.occurrenceDate = seminar.start;
    events.append(seminar);
  }
  if (scene == QLatin1String("hover")) {
    StoreEvent review;
    review.identifier = QStringLiteral("travail/revue-annuelle");
    review.calendarId = QStringLiteral("travail");
    review.title = QStringLiteral("Revue de fin d'année");
    review.start = bed.clock.now().addSecs(12 * 60);
    review.end = review.start.addSecs(3600);
    review.occurrenceDate = review.start;
    events.append(review);
  }
  bed.calendars.setEvents(events);

  // The household vault: three tasks due today or undated, credited to Ana.
  QTemporaryDir vaultDir;
  const QString vault = vaultDir.filePath(QStringLiteral("Nestrova"));
  if (!write(vault + QStringLiteral("/famille.md"), "### ana\nname: Ana\nrole: parent\n") ||
      !write(vault + QStringLiteral("/02 - Maison/Tâches récurrentes.md"),
             "- [ ] Vider le lave-vaisselle 📅 2025-03-17\n- [ ] Arroser les plantes 📅 2025-03-16\n"
             "- [ ] Ranger le garage\n"))
    return 1;

  if (scene == QLatin1String("missing")) {
    VdirEventStore::Options options;
    options.root = QStringLiteral("/home/ana/.local/share/Kelvara/calendars");
    options.rootChosen = true;
    options.zone = bed.clock.timeZone();
    options.scheduler = &bed.scheduler;
    missingFolder = std::make_unique<VdirEventStore>(options);
    bed.calendarFolder = missingFolder.get();
  }

  bed.startApp();
  bed.app->vault().service().setFolder(vault);
  bed.app->vault().setHasFolder(true);
  bed.app->vault().setCreditProfileId(QStringLiteral("ana"));
  QDeadlineTimer keyRead(5000);
  while (!bed.app->guild().isMember() && !keyRead.hasExpired())
    QApplication::processEvents(QEventLoop::AllEvents, 20);

  AnimationTick tick([&bed] { return bed.clock.now().toMSecsSinceEpoch(); });
  KingdomGiverAliasStore giverAliases(bed.folders, bed.clock, bed.prefs);
  std::unique_ptr<KingdomProfile> kingdom;
  if (ownStores) kingdom = std::make_unique<KingdomProfile>(bed.folders, bed.clock, bed.prefs);
  KingdomCalendarView::KingdomStores stores =
      kingdom ? kingdom->stores(*bed.overrides, *bed.seen)
              : KingdomCalendarView::KingdomStores{*bed.overrides, *bed.seen};
  if (!kingdom) stores.giverAliases = &giverAliases;
  KingdomCalendarView home(bed.homeInputs(&tick), stores);
  GuildService* guild = &bed.app->guild();
  const Clock* clock = &bed.clock;
  QuestStore* store = &bed.app->questStore();
  home.setGuildHall([=, &home, &tick]() -> QWidget* {
    auto* hall =
        new GuildHallView(new GuildHallModel(*guild, *clock, [store] { return store->syncedMode(); }), tick);
    // As the app shows it: its ranking card above the home's floating controls.
    hall->showPopoversIn(home.overlay());
    return hall;
  });
  home.resize(window);
  home.show();
  settle(bed, 1500);

  // Camille Roux's marker on the map, the giver of an invitation.
  const auto camille = [&home]() -> KingdomMapActorBadge* {
    for (auto* each : home.stage()->surfaceWidget()->findChildren<KingdomMapActorBadge*>()) {
      if (each->model().actor.displayName == QLatin1String("Camille Roux")) return each;
    }
    qWarning("Camille does not walk the map");
    return nullptr;
  };
  if (scene == QLatin1String("realm")) {
    home.model().openRealm(KingdomRealmID::factions);
    settle(bed, 800);
  } else if (scene == QLatin1String("board")) {
    auto* map = qobject_cast<KingdomMapView*>(home.stage()->surfaceWidget());
    auto* board =
        map ? qobject_cast<KingdomQuestBoardMarker*>(map->child(KingdomMapView::Layer::contractBoard))
            : nullptr;
    if (!board) return 1;
    board->click();
    settle(bed, 300);
  } else if (scene == QLatin1String("week") || scene == QLatin1String("month")) {
    home.model().setCalendarStyle(scene);
    home.model().openRealm(KingdomRealmID::personal);
    home.navigationBar()->setExpanded(true);
    settle(bed, 500);
  } else if (scene == QLatin1String("giver")) {
    // Camille's offers opened from her marker.
    KingdomMapActorBadge* badge = camille();
    if (!badge) return 1;
    badge->click();
    settle(bed, 300);
  } else if (scene == QLatin1String("figure")) {
    // The keyboard on Bruno, as Tab brings it to him.
    KingdomMapActorBadge* badge = nullptr;
    for (auto* each : home.stage()->surfaceWidget()->findChildren<KingdomMapActorBadge*>()) {
      if (each->model().actor.displayName == QLatin1String("Bruno")) badge = each;
    }
    if (!badge) return 1;
    QApplication::setActiveWindow(home.window());
    settle(bed, 200);
    badge->setFocus(Qt::TabFocusReason);
    settle(bed, 300);
  } else if (scene == QLatin1String("hover")) {
    SideQuest reminder;
    reminder.id = QStringLiteral("r1");
    reminder.title = QStringLiteral("Payer la cantine");
    home.live().recordReminderCompletion(reminder);
    settle(bed, 300);
    KingdomMapActorBadge* badge = camille();
    if (!badge) return 1;
    // The pointer comes to rest on her, as the window system brings it.
    WindowPointer pointer(&home, bed.clock);
    pointer.bringTo(badge->mapTo(&home, badge->frameRect().center()));
    settle(bed, 300);
  } else if (scene == QLatin1String("map") || scene == QLatin1String("missing")) {
    Campaigns::Campaign campaign;
    campaign.id = QStringLiteral("printemps");
    campaign.title = QStringLiteral("Grand ménage de printemps");
    home.createCampaign(campaign);
    settle(bed, 800);
  } else if (scene == QLatin1String("tasks")) {
    home.model().openTaskMap(std::nullopt);
    settle(bed, 500);
    auto* map = qobject_cast<KingdomTaskMapView*>(home.stage()->surfaceWidget());
    if (!map) return 1;
    // The zone holding the most tasks, its panel open.
    QString busiest;
    qsizetype most = -1;
    for (const KingdomTaskZoneSummary& zone : map->inputs().model.zones) {
      if (zone.tasks.size() > most) {
        most = zone.tasks.size();
        busiest = zone.id();
      }
    }
    map->selectZone(busiest);
    settle(bed, 500);
  } else if (scene == QLatin1String("thread")) {
    home.model().setCalendarStyle(QStringLiteral("week"));
    home.model().openRealm(KingdomRealmID::personal);
    settle(bed, 500);
    auto* week = qobject_cast<KingdomWeekLiveView*>(home.stage()->surfaceWidget());
    if (!week) return 1;
    week->selectDay(KingdomWeekCalendarMapModel::dayID(bed.clock.now(), bed.clock.timeZone()));
    settle(bed, 800);
  } else if (scene == QLatin1String("journey") || scene == QLatin1String("focus")) {
    auto* map = qobject_cast<KingdomMapView*>(home.stage()->surfaceWidget());
    if (!map) return 1;
    // The to-do overdue since yesterday followed: "Terminer" and what it pays.
    if (scene == QLatin1String("journey") && kingdom)
      kingdom->journey.choose(QStringLiteral("reminder:") + bed.overdueToDo().identifier);
    settle(bed, 300);
    if (auto* tracker = map->findChild<KingdomJourneyTrackerView*>()) tracker->model().setCollapsed(false);
    settle(bed, 500);
    if (scene == QLatin1String("focus")) {
      // The keyboard on the reminders tower, as Tab brings it there.
      QWidget* building = nullptr;
      for (auto* each : map->findChildren<KingdomMapBuildingHotspotButton*>()) {
        if (each->hotspot().spot.id == KingdomRealmID::reminders) building = each;
      }
      if (!building) return 1;
      QApplication::setActiveWindow(home.window());
      settle(bed, 200);
      building->setFocus(Qt::TabFocusReason);
      settle(bed, 300);
    }
  } else if (scene == QLatin1String("rest")) {
    auto* map = qobject_cast<KingdomMapView*>(home.stage()->surfaceWidget());
    auto* campfire = map ? map->findChild<KingdomRestCampfireMarker*>() : nullptr;
    if (!campfire) return 1;
    campfire->click();
    settle(bed, 500);
  } else if (scene == QLatin1String("rdv")) {
    home.model().openRealm(KingdomRealmID::deadlines);
    settle(bed, 500);
    auto* deadlines = qobject_cast<KingdomDeadlinesMapView*>(home.stage()->surfaceWidget());
    if (!deadlines || !deadlines->marker(KingdomDeadlineKind::appointments)) return 1;
    deadlines->marker(KingdomDeadlineKind::appointments)->click();
    settle(bed, 600);
  } else if (scene == QLatin1String("hall") || scene == QLatin1String("ranking")) {
    home.model().openRealm(KingdomRealmID::factions);
    settle(bed, 800);
    auto* hall = home.findChild<GuildHallView*>();
    if (!hall) return 1;
    if (scene == QLatin1String("hall")) {
      hall->model().setXpHovered(true);
    } else {
      // Reached by Tab and pressed with Return, as the keyboard does.
      QApplication::setActiveWindow(home.window());
      settle(bed, 200);
      hall->rankingBadge()->setFocus(Qt::TabFocusReason);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(hall->rankingBadge(), &press);
    }
    settle(bed, 600);
  } else if (scene != QLatin1String("live")) {
    qWarning("unknown scene %s", qPrintable(scene));
    return 2;
  }
  tick.advance();
  QApplication::processEvents();
  const QImage shot = home.grab().toImage();
  if (!shot.save(args.at(4))) {
    qWarning("cannot write %s", qPrintable(args.at(4)));
    return 1;
  }
  return 0;
}
