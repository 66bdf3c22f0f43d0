#pragma once
// The whole application on stand-ins of the desktop, with the kingdom's own
// stores over its folders: what a test of the kingdom home as the
// application wires it needs. The test prepares the stand-ins, then calls
// startApp() and builds the home from homeInputs().

#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimeZone>
#include <functional>
#include <memory>

#include "app/connected_services.h"
#include "app/kingdom_home_inputs.h"
#include "app/tovik_mac_app.h"
#include "data/kingdom_actor_identity_store.h"
#include "data/quest_store.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/core/kingdom_store_access.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/color_scheme/system_color_scheme.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/places/fake_position_source.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/process_launcher/recording_process_launcher.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/backend/backend_key.h"
#include "services/backend/backend_settings.h"
#include "services/guild/guild_service.h"
#include "services/linear/linear_auth_store.h"
#include "services/openings/openings_service.h"
#include "tools/backend_standin/backend_standin.h"

struct KingdomAppTestBed {
  // On top of the stand-in's default script: the user's Linear team holds
  // Robert, whose work address the default guild board's Bruno shares as an
  // identity.
  static constexpr char kTeamWithGuildColleague[] = R"({"routes": [
    {"method": "GET", "path": "/api/linear/teams", "json": {"teams": [
      {"id": "standin-team", "key": "STD", "name": "Stand-in",
       "members": [{"id": "standin-member", "name": "Stand-in"},
                   {"id": "robert", "name": "Robert Martin", "email": "bob@example.com"}],
       "workflowStates": [{"id": "standin-todo", "name": "Todo", "type": "unstarted", "position": 0}],
       "projects": [], "labels": []}]}}
  ]})";

  // On top of the stand-in's default script: the user sits in no vigil room
  // until they join the next vigil, whose lobby then holds them among three
  // watchers, its fire taking.
  static constexpr char kVigilRoomOnceJoined[] = R"({"routes": [
    {"method": "GET", "path": "/api/vigil/room", "status": 404, "json": {"error": "not_in_room"}},
    {"method": "POST", "path": "/api/vigil/join", "json": {"ok": true},
     "then": [{"method": "GET", "path": "/api/vigil/room", "json": {
       "room": 12, "phase": "lobby", "capacity": 4, "minToLight": 3, "fireLevel": 2, "startsInSec": 300,
       "roster": [{"tovikName": "Lune", "avatar": "tovik_heroicPapa_gardien", "vocation": "gardien", "candle": "lit", "pledged": 2},
                  {"tovikName": "Brise", "vocation": "funambule", "candle": "lit", "pledged": 3},
                  {"tovikName": "Heron", "candle": "lit", "pledged": 0}],
       "you": {"candle": "lit", "pledged": 0, "done": 0}}}]}
  ]})";

  TemporaryAppFolders folders;
  MemoryPreferences prefs;
  MemoryCloudKeyValueStore cloud;
  FixedColorScheme colors;
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(9, 0), Qt::UTC), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  FakeEventStore calendars;
  // Set before startApp(): the calendars the app reads in place of
  // `calendars` (a folder on disk, say).
  EventStore* calendarFolder = nullptr;
  MemoryKeychain keychain;
  RecordingUrlOpener urls;
  FakePositionSource position;
  MemoryLoginItem loginItem;
  RecordingProcessLauncher processes;
  std::unique_ptr<TovikMacApp> app;
  std::unique_ptr<KingdomTerritoryOverrideStore> overrides;
  std::unique_ptr<KingdomQuestBoardSeenStore> seen;
  // Set before startApp(): hands the app screens as main() does (the forge
  // panel, the kingdom home of AppScreens), over the stand-ins.
  std::function<void(TovikMacApp::Platform&)> screens;

  // Before startApp(): the app's backend is `standin` (listening), which
  // knows the app's key; the user has Linear linked through it and is a
  // member of its guild.
  void useStandinAsMember(const BackendStandin& standin) {
    prefs.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), standin.root().toString());
    keychain.set(BackendKey::issuedBy(QStringLiteral("standin-key"), standin.root()).encode(),
                 QString::fromLatin1(OpeningsService::kApiKeyItem));
    prefs.set(QString::fromLatin1(LinearAuthStore::kBackendConnectedKey), true);
    keychain.set(QStringLiteral("standin-guild-key"), QString::fromLatin1(GuildService::kApiKeyAccount));
  }

  // Runs the scheduler until `done`, five seconds at most; whether it came.
  bool settles(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(5000);
    for (;;) {
      scheduler.runDue();
      if (done()) return true;
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(2);
    }
  }

  // The home inside the application goes with it, before the kingdom's stores.
  ~KingdomAppTestBed() { app.reset(); }

  // The application over the stand-ins as they stand, and the kingdom's
  // stores. With `kingdomHome`, the kingdom is the application's home, made
  // from the inputs the application hands over, its own menus wired to it.
  void startApp(bool kingdomHome = false) {
    overrides = std::make_unique<KingdomTerritoryOverrideStore>(folders, clock);
    seen = std::make_unique<KingdomQuestBoardSeenStore>(folders, clock, prefs);
    EventStore& read = calendarFolder ? *calendarFolder : calendars;
    TovikMacApp::Platform platform{folders,  prefs, cloud,    colors,    clock,     scheduler, {}, read,
                                   keychain, urls,  position, loginItem, processes, {},        {}};
    if (kingdomHome) {
      platform.kingdomHome = [this](const KingdomHomeInputs& in) -> QWidget* {
        return new KingdomCalendarView(in, KingdomCalendarView::KingdomStores{*overrides, *seen}, in.parent);
      };
    }
    if (screens) screens(platform);
    app = std::make_unique<TovikMacApp>(std::move(platform));
  }

  // An open to-do of the family calendar, "famille/todo-vaccin.ics", due the
  // day before the bed's day: overdue.
  StoreReminder overdueToDo() const {
    StoreReminder vaccine;
    vaccine.identifier = QStringLiteral("famille/todo-vaccin.ics");
    vaccine.calendarId = QStringLiteral("famille");
    vaccine.calendarTitle = QStringLiteral("Famille");
    vaccine.title = QStringLiteral("Vaccin de Léa");
    vaccine.due =
        QDateTime(clock.now().toTimeZone(clock.timeZone()).date().addDays(-1), QTime(0, 0), clock.timeZone());
    return vaccine;
  }

  // An event of the "travail" calendar, in an hour, that awaits the answer
  // of the user ("moi@exemple.fr" among its attendees); from `organizer`
  // unless that is empty.
  StoreEvent invitation(const QString& id, const QString& organizer, const QString& address) const {
    StoreEvent e;
    e.identifier = QStringLiteral("travail/") + id;
    e.calendarId = QStringLiteral("travail");
    e.title = id;
    e.start = clock.now().addSecs(3600);
    e.end = e.start.addSecs(1800);
    e.occurrenceDate = e.start;
    if (!organizer.isEmpty()) e.organizer = EventParticipant{organizer, QStringLiteral("mailto:") + address};
    e.attendees = {{QStringLiteral("Moi"), QStringLiteral("mailto:moi@exemple.fr")}};
    return e;
  }

  // Starts the application, loads the quest store's window around now and
  // builds the kingdom's snapshot from the application's stores, as the
  // coordinator does at each rebuild.
  KingdomRealmSnapshot loadedSnapshot() {
    startApp();
    QCoro::waitFor(app->questStore().loadWindow(clock.now(), 3));
    const KingdomStoreAccess access({app->questStore(), app->reminders(), app->vault(), app->linearAuth(),
                                     app->connected().todoist(), app->pipeline(), app->guild()});
    return KingdomRealmSnapshot::build(
        access.collect({}, {}, app->identity().identity(), clock.now(), clock.timeZone()));
  }

  // The application's stores and services for the home as the application
  // hands them over, its links opening in `urls`.
  KingdomHomeInputs homeInputs(AnimationTick* tick, std::function<void()> onSwitchMode = {}) {
    KingdomHomeInputs in{app->questStore(),
                         app->reminders(),
                         app->vault(),
                         app->character(),
                         app->linearAuth(),
                         app->connected().todoist(),
                         app->pipeline(),
                         app->connected().googleCalendar(),
                         app->guild(),
                         app->identity(),
                         &app->worldBoss(),
                         &app->vigil(),
                         app->location(),
                         app->weather(),
                         prefs,
                         clock,
                         scheduler,
                         tick,
                         nullptr,
                         std::move(onSwitchMode)};
    in.urlOpener = &urls;
    in.inhabitants = &app->inhabitants();
    return in;
  }
};
