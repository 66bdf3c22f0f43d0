#pragma once

#include <functional>
// The application object: it makes the shell's long-lived objects in the
// start-up order, then builds the windows: the main window ("week"), the
// menu-bar item, the guild hall ("guild-hall") and the settings window, the
// last two opened on demand.
//
// While the tray icon is shown, closing the main window only hides it: the
// app goes on running (reminders, notices, the menu-bar clock) until
// "Quitter Kelvara" (Ctrl+Q, or the icon's menu). Without a tray, closing
// the last window quits. A later launch, the icon's "Voir la semaine" and a
// notice's action bring the main window back: shown, not minimised, in
// front and focused.

#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <memory>

#include "app/app_delegate.h"
#include "app/appearance_controller.h"
#include "app/calendar_page.h"
#include "app/connected_services.h"
#include "app/forge_hot_key_sync.h"
#include "app/kept_aside_notices.h"
#include "app/kingdom_home_inputs.h"
#include "app/link_services.h"
#include "app/main_window.h"
#include "app/menu_bar_model.h"
#include "app/menu_bus.h"
#include "app/overlay_theater.h"
#include "app/peon_voice.h"
#include "app/place_services.h"
#include "app/root_view.h"
#include "app/settings/app_relauncher.h"
#include "app/settings/language_store.h"
#include "app/settings/settings_tab.h"
#include "app/updates/feed_updater.h"
#include "app/updates/updater_model.h"
#include "data/contact_suggest.h"
#include "data/desktop_quest_notifier.h"
#include "data/inhabitant_store.h"
#include "data/integration_sources.h"
#include "data/invite_registry.h"
#include "data/invite_rsvp_service.h"
#include "data/kingdom_actor_identity_store.h"
#include "data/quest_store.h"
#include "data/side_quest_tick_store.h"
#include "data/tovik_store.h"
#include "location/desktop_location_service.h"
#include "platform/audio/cue_player.h"
#include "platform/audio/module_audio_output.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/cloud_prefs_sync/cloud_prefs_sync.h"
#include "platform/color_scheme/system_color_scheme.h"
#include "platform/contacts/vcard_folder_contact_store.h"
#include "platform/event_store/event_store.h"
#include "platform/keychain/keychain.h"
#include "platform/login_item/login_item.h"
#include "platform/notifications/desktop_notification_center.h"
#include "platform/notifications/fake_notification_server.h"
#include "platform/paths/app_folders.h"
#include "platform/places/position_source.h"
#include "platform/preferences/preferences.h"
#include "platform/process_launcher/process_launcher.h"
#include "platform/url_opener/url_opener.h"
#include "rules/quest/rpg_mode.h"
#include "services/backend/backend_channel.h"
#include "services/clients/kelvara_asana_backend_client.h"
#include "services/clients/kelvara_google_calendar_backend_client.h"
#include "services/clients/kelvara_linear_backend_client.h"
#include "services/clients/kelvara_microsoft_backend_client.h"
#include "services/clients/kelvara_notion_backend_client.h"
#include "services/clients/kelvara_todoist_backend_client.h"
#include "services/guild/guild_service.h"
#include "services/http/direct_public_web_fetch.h"
#include "services/http/http_transport.h"
#include "services/http/page_title_read.h"
#include "services/invitations/relay_invitations.h"
#include "services/linear/linear_auth_store.h"
#include "services/linear/linear_graphql_client.h"
#include "services/openings/openings_service.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/kelvara_integration_pipeline_client.h"
#include "services/places/osrm_routes.h"
#include "services/places/photon_geocoder.h"
#include "services/places/xyz_map_tiles.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"
#include "services/vault/vault_write_queue.h"
#include "services/weather/weather_service.h"
#include "services/vigil/vigil_service.h"
#include "services/worldboss/world_boss_service.h"

class AnimationTick;
class MenuBarItem;
class QMenu;
class SingleInstance;
class OverlayPanel;
class TovikMenuCommands;
class UpdateWindow;
class QWidget;

// What the first-run flow is made with.
struct OnboardingInputs {
  Preferences& preferences;
  CloudKeyValueStore& cloud;
  TovikStore& character;
  std::function<void()> onFinish;
  QWidget* parent;
  // What the flow reads of the desktop, and the settings it opens.
  EventStore& calendars;
  NotificationServer* notifications;  // none: notifications are never granted
  LoginItem& loginItem;
  Scheduler& scheduler;
  const Clock& clock;
  QString defaultCalendarFolder;
  std::function<void(const QString& folder)> useCalendarFolder;
  std::function<void()> openCalendarSettings;
  std::function<void()> openNotificationSettings;  // none when no program shows them
};

class TovikMacApp : public QObject {
  Q_OBJECT

 public:
  // The floating forge panel: its menu item and the global key toggle it; a
  // forging command of the kingdom opens it, or brings forward the one open.
  struct ForgePanelCalls {
    std::function<void()> toggle;
    std::function<void()> open;
  };

  struct Platform {
    const AppFolders& folders;
    Preferences& preferences;
    CloudKeyValueStore& cloud;
    SystemColorScheme& colorScheme;
    const Clock& clock;
    Scheduler& scheduler;
    QProcessEnvironment environment;
    EventStore& calendars;
    Keychain& keychain;
    // The only way a link leaves for another program.
    UrlOpener& urlOpener;
    // Where the machine is, when the user lets it tell.
    PositionSource& position;
    // What the settings change outside the app: starting at login, the
    // programs they start (a new instance, the desktop's settings), the
    // single-instance server (closed before a relaunch) and the folder the
    // calendar store reads.
    LoginItem& loginItem;
    ProcessLauncher& processes;
    std::function<void()> closeInstance;
    std::function<void(const QString& folder)> useCalendarFolder;
    // The calendar page of the home, made by the screens' library (which
    // links the app, so it is handed in); none keeps the empty page.
    std::function<CalendarPage(const CalendarPageInputs&)> calendarPage = {};
    // The panel of the menu-bar item, made the same way; none keeps an
    // empty panel.
    std::function<QWidget*(const QuestBoardInputs&)> questBoard = {};
    // The desktop's notification server; none: no notice is ever shown.
    NotificationServer* notificationServer = nullptr;
    // The forge panel over the app's quest store and place search, made by
    // the screens' library; none leaves the menu item without effect and the
    // kingdom's forging commands disabled.
    std::function<ForgePanelCalls(QuestStore&, LocationService&, AnimationTick&, QObject* owner)> forgePanel = {};
    // The first-run flow over the app's preferences, shared store and
    // character, made the same way; none keeps the one-button placeholder.
    std::function<QWidget*(const OnboardingInputs&)> onboarding = {};
    // The desktop's global keys; none: the forge opens from its menu item only.
    GlobalHotKey* hotKey = nullptr;
    // Whether the desktop shows tray icons; none asks the desktop.
    std::function<bool()> systemTrayAvailable = {};
    // The settings' guild tab over the app's guild, made by the screens'
    // library; none leaves the tab empty.
    std::function<QWidget*(GuildService&, CloudKeyValueStore&, std::function<void()> openHall, QWidget* parent)>
        guildRoom = {};
    // The guild hall window's content over the app's guild, clock, the
    // user's narrative mode and the shared tick, made the same way; none
    // keeps a placeholder window.
    std::function<QWidget*(GuildService&, const Clock&, std::function<RPGMode()> localMode, AnimationTick&)>
        guildHall = {};
    // The kingdom home, made by the kingdom's library the same way; none
    // keeps its placeholder and opens the calendar home by default.
    std::function<QWidget*(const KingdomHomeInputs&)> kingdomHome = {};
  };

  explicit TovikMacApp(Platform platform, QObject* parent = nullptr);
  ~TovikMacApp() override;

  // Builds and shows the main window and the menu-bar item, then runs the
  // delegate's launch work.
  void launch();

  // Shown, not minimised, raised and focused.
  void showMainWindow();
  // A later launch of the app brings the window back and hands over its
  // "kelvara:" links.
  void takeLaunchesFrom(SingleInstance& instance);
  void openGuildHall();
  // The settings window, on the tab SettingsView::select chose last.
  void openSettings();
  QWidget* settingsWindow() const { return settings_; }

  AppDelegate& delegate() { return *delegate_; }
  MenuBus& bus() { return bus_; }
  MenuBarModel& menuBar() { return *menuBar_; }
  QuestStore& questStore() { return *questStore_; }
  AppearanceController& appearance() { return *appearance_; }
  LanguageStore& language() { return *language_; }
  // The update model over the app's updater, and the window that tells what
  // it found (made the first time it has something to say).
  UpdaterModel& updates() { return *updaterModel_; }
  FeedUpdater& updater() { return *updater_; }
  QWidget* updateWindow() const;
  MainWindow* mainWindow() const { return mainWindow_; }
  MenuBarItem* menuBarItem() const { return menuBarItem_.get(); }
  // The tray icon's menu: the week, the forge, the settings, quitting.
  QMenu* trayMenu() const { return trayMenu_.get(); }
  RootView* rootView() const { return rootView_; }
  // The one instance of each, for the screens that need them.
  TovikStore& character() { return *character_; }
  InhabitantStore& inhabitants() { return *inhabitants_; }
  // The Scourge's fight and the vigil that rides on its key.
  WorldBossService& worldBoss() { return *worldBoss_; }
  VigilService& vigil() { return *vigil_; }
  KingdomActorIdentityStore& identity() { return *identity_; }
  GuildService& guild() { return *guild_; }
  // Invitations: those sent, the answers to those received, and the people
  // of the address book proposed as invitees.
  InviteRegistry& invitations() { return *invitations_; }
  InviteRSVPService& invitationAnswers() { return *invitationAnswers_; }
  ContactSuggest& contactSuggest() { return *contactSuggest_; }
  // The network: one transport, the backend account, the road every backend
  // client takes, the clients of the connected services and the forecast.
  HttpTransport& transport() { return *transport_; }
  OpeningsService& openings() { return *openings_; }
  BackendChannel& backend() { return *backend_; }
  KelvaraAsanaBackendClient& asana() { return *asana_; }
  KelvaraGoogleCalendarBackendClient& googleCalendar() { return *googleCalendar_; }
  KelvaraLinearBackendClient& linear() { return *linear_; }
  // The one Linear store: the connection, the issues and their operations.
  LinearAuthStore& linearAuth() { return *linearAuth_; }
  KelvaraMicrosoftBackendClient& microsoft() { return *microsoft_; }
  KelvaraNotionBackendClient& notion() { return *notion_; }
  KelvaraTodoistBackendClient& todoist() { return *todoist_; }
  WeatherService& weather() { return *weather_; }
  // The backend's integration pipeline: what the quest store and the
  // screens read of the connected services.
  IntegrationPipelineStore& pipeline() { return *pipeline_; }
  // The stores of the services linked through the backend, and the loop
  // that keeps them fresh.
  ConnectedServices& connected() { return *connected_; }
  // The one worker every vault store writes the household vault on.
  VaultWriteQueue& vaultWrites() { return vaultWrites_; }
  // The household vault and the calendar folder's to-dos, one store each,
  // shared by the settings and the side-quest lists.
  VaultStore& vault() { return *vault_; }
  RemindersStore& reminders() { return *reminders_; }
  UrlOpener& urlOpener() { return platform_.urlOpener; }
  // Where the user is, places, driving times and map tiles.
  LocationService& location() { return *location_; }
  const PlaceServices& places() const { return *places_; }
  // The one reader of addresses from outside data, the page titles read
  // through it, and with the URL opener the links' services of the screens.
  PublicWebFetch& publicWeb() { return *publicWeb_; }
  const LinkServices& links() const { return *links_; }
  // The ménagerie: the theater that plays its scenes over the desktop, and
  // the peon's voice, both through the app's one sound output.
  OverlayTheater& overlayTheater() { return *theater_; }
  PeonVoice& peonVoice() { return *voice_; }
  // The files set aside because they could not be read: the app's own
  // stores follow it from the start, the kingdom's once they are handed to
  // it; each copy is told in a notice over the main window once it shows.
  KeptAsideNotices& keptAside() { return *keptAside_; }

 private:
  QWidget* makeHome(QWidget* parent);
  void reportFolders();
  // The next file kept aside, over the main window, unless one is shown.
  void showKeptAside();
  // What answering from a notice reaches.
  void wireNotifier();
  QWidget* makeCalendarHome(QWidget* parent, std::function<void()> switchHome);
  QWidget* makeSettingsPage(SettingsTab tab, QWidget* parent);
  // Saves the main window's frame and ends the event loop.
  void quit();

  Platform platform_;
  // Before every store it follows.
  std::unique_ptr<KeptAsideNotices> keptAside_;
  QPointer<QWidget> keptAsideShown_;
  // Outlives every screen's vault store.
  VaultWriteQueue vaultWrites_;
  MenuBus bus_;
  // The notices on the desktop: the server given, else one that is never
  // there; the centre that schedules them; the quest notifier over it.
  FakeNotificationServer absentNotificationServer_;
  std::unique_ptr<DesktopNotificationCenter> notificationCenter_;
  std::unique_ptr<DesktopQuestNotifier> notifier_;
  std::unique_ptr<HttpTransport> transport_;
  std::unique_ptr<OpeningsService> openings_;
  std::unique_ptr<BackendChannel> backend_;
  std::unique_ptr<KelvaraAsanaBackendClient> asana_;
  std::unique_ptr<KelvaraGoogleCalendarBackendClient> googleCalendar_;
  std::unique_ptr<KelvaraLinearBackendClient> linear_;
  std::unique_ptr<KelvaraMicrosoftBackendClient> microsoft_;
  std::unique_ptr<KelvaraNotionBackendClient> notion_;
  std::unique_ptr<KelvaraTodoistBackendClient> todoist_;
  std::unique_ptr<WeatherService> weather_;
  std::unique_ptr<KelvaraIntegrationPipelineClient> pipelineClient_;
  std::unique_ptr<IntegrationPipelineStore> pipeline_;
  std::unique_ptr<PhotonGeocoder> geocoder_;
  std::unique_ptr<OsrmRoutes> routes_;
  std::unique_ptr<XyzMapTiles> tiles_;
  std::unique_ptr<DesktopLocationService> location_;
  std::unique_ptr<PlaceServices> places_;
  std::unique_ptr<DirectPublicWebFetch> publicWeb_;
  std::unique_ptr<PageTitleRead> pageTitles_;
  std::unique_ptr<LinkServices> links_;
  std::unique_ptr<LinearGraphQLClient> linearGraphQL_;
  std::unique_ptr<LinearAuthStore> linearAuth_;
  std::unique_ptr<StoreCallbackHandler<LinearAuthStore>> linearCallbacks_;
  // The one sound output and the peon's voice: the quest store sounds
  // through it, so both outlive it.
  std::unique_ptr<ModuleAudioOutput> audio_;
  std::unique_ptr<PeonVoice> voice_;
  std::unique_ptr<QuestStore> questStore_;
  std::unique_ptr<ConnectedServices> connected_;
  std::unique_ptr<MenuBarModel> menuBar_;
  std::unique_ptr<AppDelegate> delegate_;
  std::unique_ptr<AppRelauncher> relauncher_;
  std::unique_ptr<LanguageStore> language_;
  std::unique_ptr<FeedUpdater> updater_;
  std::unique_ptr<UpdaterModel> updaterModel_;
  QPointer<UpdateWindow> updateWindow_;
  std::unique_ptr<AppearanceController> appearance_;
  std::unique_ptr<CloudPrefsSync> cloudSync_;
  std::unique_ptr<TovikStore> character_;
  std::unique_ptr<InhabitantStore> inhabitants_;
  std::unique_ptr<KingdomActorIdentityStore> identity_;
  std::unique_ptr<InviteRegistry> invitations_;
  std::unique_ptr<InviteRSVPService> invitationAnswers_;
  std::unique_ptr<RelayInvitations> invitationRelay_;
  std::unique_ptr<VCardFolderContactStore> contacts_;
  std::unique_ptr<ContactSuggest> contactSuggest_;
  // The player's guild, for the week screen's sidebar.
  std::unique_ptr<GuildService> guild_;
  std::unique_ptr<WorldBossService> worldBoss_;
  std::unique_ptr<VigilService> vigil_;
  std::unique_ptr<TovikMenuCommands> menuCommands_;
  // The side quests ticked and not yet paid, for the two stores below.
  std::unique_ptr<SideQuestTickStore> sideQuestTicks_;
  // The household vault (the settings' tasks hold it while they run) and
  // the to-dos: gone before the write queue.
  std::shared_ptr<VaultStore> vault_;
  std::unique_ptr<RemindersStore> reminders_;
  // The feedback sounds, and what the calendar page's side quests read.
  std::unique_ptr<CuePlayer> cues_;
  std::unique_ptr<SideQuestSources> sideQuestSources_;
  QPointer<MainWindow> mainWindow_;
  QPointer<RootView> rootView_;
  std::unique_ptr<QMenu> trayMenu_;
  std::unique_ptr<MenuBarItem> menuBarItem_;
  QPointer<QWidget> guildHall_;
  QPointer<QWidget> settings_;
  ForgePanelCalls forge_;
  // Holds the forge panel's controller; gone before the place search is.
  QObject* forgeOwner_ = nullptr;
  // The forge's global key, kept through the delegate's syncForgeHotKey.
  std::unique_ptr<ForgeHotKeySync> forgeKey_;
  // The ménagerie's frames, its window over the desktop and its theater;
  // gone first, before the character it shows.
  std::unique_ptr<AnimationTick> overlayTick_;
  std::unique_ptr<OverlayPanel> overlayPanel_;
  std::unique_ptr<OverlayTheater> theater_;
};
