#include "app/tovik_mac_app.h"

#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSystemTrayIcon>

#include "app/calendar_home_host.h"
#include "app/calendar_home_view.h"
#include "app/kept_aside_notice_view.h"
#include "app/kingdom_home_placeholder.h"
#include "app/main_window.h"
#include "app/menu_bar_item.h"
#include "app/overlay_panel.h"
#include "app/placeholder_view.h"
#include "app/root_view.h"
#include "app/settings/calendar_folder_prefs.h"
#include "app/settings/general_settings_tab.h"
#include "app/settings/help_settings_tab.h"
#include "app/settings/integrations_settings_tab.h"
#include "app/settings/settings_view.h"
#include "app/settings/time_travel_prefs.h"
#include "app/settings/time_zone_settings_tab.h"
#include "app/settings/tovik_settings_tab.h"
#include "app/settings/updates_settings_tab.h"
#include "app/tovik_menu_commands.h"
#include "app/ui/animation_tick.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "app/updates/check_for_updates_view.h"
#include "app/updates/update_window.h"
#include "app/window_placement.h"
#include "platform/audio/pcm_cue_player.h"
#include "platform/instance/single_instance.h"
#include "rules/calendar/shared_pref_keys.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

// The application is in front when one of its windows has the focus: Qt
// turns it active with the first such window and inactive with the last.
bool applicationIsActive() { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

// Placeholder windows keep their view alive while shown and go when closed.
QWidget* placeholderWindow(const QString& objectName, const QString& title, QSize size) {
  auto* window = new PlaceholderView(title);
  window->setObjectName(objectName);
  window->setWindowTitle(title);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->resize(size);
  return window;
}

void bringForward(QWidget* window) {
  // A minimised window stays an icon through show() and raise().
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

TovikMacApp::TovikMacApp(Platform platform, QObject* parent)
    : QObject(parent), platform_(std::move(platform)), keptAside_(std::make_unique<KeptAsideNotices>()) {
  Preferences& prefs = platform_.preferences;
  // The network first: the stores that call services take these. Nothing is
  // sent until a feature asks; without a configured backend every call fails
  // as not configured.
  transport_ = std::make_unique<HttpTransport>();
  openings_ = std::make_unique<OpeningsService>(prefs, platform_.keychain, *transport_, platform_.calendars,
                                                platform_.clock, BackendSettings::fromBuild());
  backend_ = std::make_unique<BackendChannel>(*openings_, *transport_, platform_.clock);
  asana_ = std::make_unique<KelvaraAsanaBackendClient>(*backend_);
  googleCalendar_ = std::make_unique<KelvaraGoogleCalendarBackendClient>(*backend_);
  linear_ = std::make_unique<KelvaraLinearBackendClient>(*backend_);
  microsoft_ = std::make_unique<KelvaraMicrosoftBackendClient>(*backend_);
  notion_ = std::make_unique<KelvaraNotionBackendClient>(*backend_);
  todoist_ = std::make_unique<KelvaraTodoistBackendClient>(*backend_);
  weather_ = std::make_unique<WeatherService>(*transport_, prefs);
  // Pages and pictures named in event data: only through the public-web
  // fetcher, which reaches public addresses only (the app lets no other in).
  publicWeb_ = std::make_unique<DirectPublicWebFetch>();
  // Linear: directly with a local credential, else through the backend; the
  // pipeline reads in the Linear workspace chosen there.
  linearGraphQL_ = std::make_unique<LinearGraphQLClient>(*transport_, platform_.clock);
  linearAuth_ = std::make_unique<LinearAuthStore>(
      LinearAuthStore::Services{prefs, platform_.keychain, platform_.clock, platform_.urlOpener, *transport_,
                                *linearGraphQL_, *linear_, *publicWeb_});
  linearCallbacks_ = std::make_unique<StoreCallbackHandler<LinearAuthStore>>(*linearAuth_);
  pipelineClient_ = std::make_unique<KelvaraIntegrationPipelineClient>(*backend_);
  pipeline_ = std::make_unique<IntegrationPipelineStore>(
      *pipelineClient_, platform_.clock, prefs, [this] { return linearAuth_->selectedWorkspaceID(); });
  // The places: suggestions and places from the geocoder, the user's
  // position (asked only when a feature needs it), driving times and tiles.
  geocoder_ = std::make_unique<PhotonGeocoder>(*transport_, prefs);
  routes_ = std::make_unique<OsrmRoutes>(*transport_, prefs);
  tiles_ = std::make_unique<XyzMapTiles>(*transport_, prefs, platform_.clock,
                                         platform_.folders.cacheDir() + QStringLiteral("/tiles"));
  location_ = std::make_unique<DesktopLocationService>(
      DesktopLocationService::Services{platform_.position, *geocoder_, prefs, platform_.scheduler});
  places_ = std::make_unique<PlaceServices>(
      PlaceServices{*location_, *routes_, *tiles_, platform_.urlOpener, prefs});
  pageTitles_ = std::make_unique<PageTitleRead>(*publicWeb_);
  links_ = std::make_unique<LinkServices>(LinkServices{*pageTitles_, platform_.urlOpener, *publicWeb_});
  // The invitations sent by e-mail and the answers to those received: the
  // quest store sends the first, reads their answers through the relay and
  // announces the invitations still waiting for the user.
  invitations_ = std::make_unique<InviteRegistry>(platform_.folders, platform_.clock);
  keptAside_->follow(*invitations_);
  invitationAnswers_ = std::make_unique<InviteRSVPService>(*googleCalendar_, prefs, platform_.clock,
                                                           platform_.calendars, *pipeline_);
  invitationRelay_ = std::make_unique<RelayInvitations>(*transport_, prefs);
  // 1-2. The menu-bar model, which brings the quest store; the delegate that
  // the launch will call. Neither starts anything yet.
  absentNotificationServer_.isConnected = false;
  notificationCenter_ = std::make_unique<DesktopNotificationCenter>(
      platform_.notificationServer ? *platform_.notificationServer : absentNotificationServer_,
      platform_.clock, platform_.scheduler,
      platform_.folders.dataFile(QStringLiteral("notifications-delivered.json")));
  keptAside_->take(notificationCenter_->keptAside());
  notifier_ = std::make_unique<DesktopQuestNotifier>(*notificationCenter_, platform_.clock, platform_.scheduler,
                                                     prefs, &platform_.folders);
  keptAside_->take(notifier_->keptAside());
  // The app's one sound output, and the peon's voice after each quest
  // written; its hiss comes from a generator of its own.
  audio_ = std::make_unique<ModuleAudioOutput>();
  voice_ = std::make_unique<PeonVoice>(
      prefs, *audio_, [noise = std::make_shared<QRandomGenerator>(QRandomGenerator::securelySeeded())] {
        return noise->generateDouble() * 2 - 1;
      });
  QuestStore::Services questServices{platform_.calendars, prefs,      platform_.cloud, platform_.clock,
                                     platform_.scheduler, *pipeline_, *notifier_};
  questServices.voice = voice_.get();
  questServices.googleBackend = googleCalendar_.get();
  questServices.googleMeet = googleCalendar_.get();
  questServices.microsoftBackend = microsoft_.get();
  questServices.invitations = invitations_.get();
  questServices.invitationAnswers = invitationAnswers_.get();
  questServices.invitationRelay = invitationRelay_.get();
  questServices.keptWindowFile = platform_.folders.cacheDir() + QStringLiteral("/quest-window-v1.bin");
  questStore_ = std::make_unique<QuestStore>(std::move(questServices));
  wireNotifier();
  menuBar_ = std::make_unique<MenuBarModel>(*questStore_);
  // The reminders a griffon already announced stay away. The flybys play on
  // no stage until the overlay is connected (every one refused meanwhile),
  // and the guild and world-boss pushes wait for their services.
  notifier_->setFlownQuests([this] { return menuBar_->flownQuests(); });
  // The linked services: each store takes its callback URL, and the loop
  // keeps Google Calendar, the pipeline and the quest window fresh.
  connected_ = std::make_unique<ConnectedServices>(
      ConnectedServices::Clients{*todoist_, *notion_, *googleCalendar_, *microsoft_, *asana_},
      BackendConnectionStore::Services{prefs, platform_.clock, platform_.urlOpener}, *pipeline_, *questStore_,
      platform_.scheduler);
  reportFolders();
  LaunchHooks hooks;
  connected_->hookInto(hooks);
  // The toggle and the menu exist by the time the launch work syncs the key.
  forgeKey_ = std::make_unique<ForgeHotKeySync>(
      platform_.hotKey, prefs,
      [this] {
        if (forge_.toggle) forge_.toggle();
      },
      [this](const QKeySequence& key) {
        if (menuCommands_) menuCommands_->setForgeHotKey(key, forgeKey_ && forgeKey_->refused());
      });
  hooks.syncForgeHotKey = [this] { forgeKey_->sync(); };
  hooks.hasNotificationCentre = [this] { return notifier_->hasCentre(); };
  hooks.registerNotificationCategories = [this] { notifier_->bootstrap(); };
  // Decided means a calendar folder is configured, readable or not.
  hooks.calendarAccessDecided = [this] {
    return platform_.calendars.access() != CalendarAccess::notDetermined;
  };
  // The stores that end an OAuth flow, Linear first, then the linked services.
  QList<UrlCallbackHandler*> callbacks{linearCallbacks_.get()};
  callbacks.append(connected_->callbackHandlers());
  delegate_ = std::make_unique<AppDelegate>(prefs, *menuBar_, hooks, callbacks);
  // 3. The interface language, applied at once; a change of it (or of the
  // narrative mode) starts the app again.
  // The window's frame is saved before the new instance starts and reads it.
  const auto closeInstance = [this] {
    if (mainWindow_) mainWindow_->saveFrame();
    if (platform_.closeInstance) platform_.closeInstance();
  };
  relauncher_ = std::make_unique<AppRelauncher>(platform_.processes, QCoreApplication::applicationFilePath(),
                                                AppRelauncher::Steps{closeInstance, [this] { quit(); }});
  language_ = std::make_unique<LanguageStore>(
      prefs, platform_.cloud,
      LanguageStore::Environment{[] { return QLocale::system().uiLanguages(); },
                                 [this] { relauncher_->relaunch(); }});
  // 4. The update model, which starts the updater: the daily check of the
  // build's feed, when it has one. A verified download waits in a private
  // folder of the app's own until it moves to the user's download folder.
  updater_ = std::make_unique<FeedUpdater>(
      Updater::Services{prefs, platform_.clock, platform_.scheduler}, *transport_,
      UpdateBuildSettings::fromBuild(),
      FeedUpdater::Folders{QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
                           platform_.folders.cacheDir() + QStringLiteral("/updates")});
  connect(updater_.get(), &FeedUpdater::promptChanged, this, [this] {
    // The window shows itself, now and whenever the updater speaks again.
    if (!updateWindow_ && updater_->prompt())
      updateWindow_ = new UpdateWindow(*updater_, platform_.processes);
  });
  updaterModel_ = std::make_unique<UpdaterModel>(*updater_);
  // 5. The appearance preference, followed by every window.
  appearance_ = std::make_unique<AppearanceController>(prefs, platform_.colorScheme);
  appearance_->apply();
  // 6. The bundled fonts, before any text is measured in them: read on the
  // pool while the rest is built.
  Theme::registerFontsSoon();
  // 7. The secondary time zones' move from their older single preference.
  TimeTravelPrefs::migrateIfNeeded(prefs);
  // 8. The mirror of the shared preference keys.
  cloudSync_ = std::make_unique<CloudPrefsSync>(prefs, platform_.cloud);
  cloudSync_->start(SharedPrefKeys::synced());

  // The character, the people of the kingdom and the user's own identity
  // among them: each store once, shared by every screen.
  character_ =
      std::make_unique<TovikStore>(platform_.folders, platform_.cloud, platform_.scheduler, platform_.clock);
  inhabitants_ = std::make_unique<InhabitantStore>(platform_.folders, platform_.cloud, platform_.scheduler,
                                                   platform_.clock);
  keptAside_->follow(*character_);
  keptAside_->follow(*inhabitants_);
  identity_ = std::make_unique<KingdomActorIdentityStore>(prefs);
  // The side quests: ticks a stop left between the change of their item and
  // their pay are settled first, before any new one.
  sideQuestTicks_ = std::make_unique<SideQuestTickStore>(platform_.folders, platform_.clock);
  keptAside_->follow(*sideQuestTicks_);
  vault_ = std::make_shared<VaultStore>(
      VaultStore::Services{prefs, platform_.clock, platform_.scheduler, vaultWrites_, *sideQuestTicks_});
  reminders_ =
      std::make_unique<RemindersStore>(platform_.calendars, prefs, platform_.clock, *sideQuestTicks_);
  vault_->settleLeftOverTicks(*character_);
  reminders_->settleLeftOverTicks(*character_);
  contacts_ = std::make_unique<VCardFolderContactStore>(
      prefs, VCardFolderContactStore::defaultFolders(platform_.environment));
  contactSuggest_ = std::make_unique<ContactSuggest>(*contacts_);
  guild_ = std::make_unique<GuildService>(GuildService::Services{
      platform_.keychain, prefs, platform_.cloud, *transport_, platform_.clock, *character_, identity_.get()});
  worldBoss_ = std::make_unique<WorldBossService>(WorldBossService::Services{
      platform_.keychain, prefs, platform_.cloud, *transport_, platform_.clock, *character_});
  // The vigil signs with the Scourge's key, keeps the candle burning only
  // while one of the app's windows has the focus, and pays a held vigil to
  // the character.
  vigil_ = std::make_unique<VigilService>(VigilService::Services{
      *worldBoss_, prefs, *transport_, platform_.clock, platform_.scheduler, applicationIsActive});
  vigil_->bind(character_.get());
  // The evening's guild line and the Scourge's damage ride the menu-bar
  // clock's tick.
  menuBar_->setDailyStatsPushes(
      [this](qint64 done, const QDateTime& now) {
        guild_->pushDailyStatsIfNeeded(guild_->currentPayload(), done, now);
      },
      [this](qint64 done, const QDateTime& now) {
        worldBoss_->pushDailyStatsIfNeeded(worldBoss_->currentPayload(), done, now);
      });
  // The ménagerie's theater, over the character the app shows everywhere
  // (one character store per process); its window is made at the first
  // scene.
  overlayTick_ = std::make_unique<AnimationTick>();
  overlayPanel_ = std::make_unique<OverlayPanel>(*overlayTick_);
  theater_ = std::make_unique<OverlayTheater>(OverlayTheater::Services{
      prefs, platform_.cloud, platform_.clock, platform_.scheduler, *character_, *voice_, *overlayPanel_});
  // The griffon flies before a quest when the menu-bar clock asks for it.
  menuBar_->setStage(theater_.get());
}

namespace {

// The quest window again, when one was loaded: answers given from a notice
// show at once, and the notifications follow them.
QCoro::Task<> reloadQuestWindow(QuestStore& store) {
  if (const auto interval = store.currentInterval()) co_await store.load(*interval, store.currentLabel());
}

}  // namespace

void TovikMacApp::wireNotifier() {
  DesktopQuestNotifier::Responses responses;
  responses.invitationAnswers = invitationAnswers_.get();
  responses.integrations = pipeline_.get();
  responses.urlOpener = &platform_.urlOpener;
  responses.reloadWindow = [store = questStore_.get()] { return reloadQuestWindow(*store); };
  responses.narrativeMode = [store = questStore_.get()] { return store->syncedMode(); };
  responses.raiseWindow = [this](const QString& activationToken) {
    // The compositor lets a window take the focus with the token the
    // notification server handed over; Qt reads it when the window asks.
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    showMainWindow();
  };
  notifier_->setResponses(std::move(responses));
}

void TovikMacApp::reportFolders() {
  // Before any store reads or writes its file. A folder the user made
  // read-only is left so: nothing is written there, and the user is told.
  QStringList unwritable;
  for (const AppFolders::Problem& problem : platform_.folders.prepare(platform_.clock.now())) {
    qWarning("Kelvara: %s", qUtf8Printable(problem.error));
    unwritable.append(problem.folder);
  }
  if (unwritable.isEmpty()) return;
  questStore_->setStandingWarning(Format::format(
      Loc::string("app.folderNotWritable", "Dossier non inscriptible, rien n'y est enregistré : %@"),
      {unwritable.join(QStringLiteral(", "))}));
}

TovikMacApp::~TovikMacApp() {
  // The theater goes before the clock that asks it for flybys.
  menuBar_->setStage(nullptr);
  forgeKey_.reset();
  delete forgeOwner_;
  delete updateWindow_;
  delete guildHall_;
  delete settings_;
  menuBarItem_.reset();
  delete mainWindow_;
  // Qt's own rule again for whatever runs after the app.
  QApplication::setQuitOnLastWindowClosed(true);
}

QWidget* TovikMacApp::makeHome(QWidget* parent) {
  // The kingdom is the home of a new user once its screens are handed in;
  // without them its place holds only the way back, and the calendar opens.
  const CalendarHomeMode defaultHome = platform_.kingdomHome ? CalendarHomeMode::kingdom : CalendarHomeMode::calendar;
  CalendarHomeView::Homes homes;
  homes.kingdom = [this](QWidget* parent, std::function<void()> switchHome) -> QWidget* {
    if (!platform_.kingdomHome) return new KingdomHomePlaceholder(std::move(switchHome), parent);
    KingdomHomeInputs in{*questStore_, *reminders_, *vault_, *character_, *linearAuth_,
                         connected_->todoist(), *pipeline_, connected_->googleCalendar(), *guild_,
                         *identity_, worldBoss_.get(), vigil_.get(), *location_, *weather_,
                         platform_.preferences, platform_.clock, platform_.scheduler, overlayTick_.get(),
                         parent, std::move(switchHome), &platform_.urlOpener, inhabitants_.get(),
                         &connected_->asana(), &connected_->microsoft(), [this] { openSettings(); }};
    in.invitations = invitations_.get();
    in.contacts = contactSuggest_.get();
    in.menuBus = &bus_;
    // The home is made before the launch makes the panel.
    if (platform_.forgePanel) in.openForgePanel = [this] {
      if (forge_.open) forge_.open();
    };
    return platform_.kingdomHome(in);
  };
  homes.calendar = [this](QWidget* parent, std::function<void()> switchHome) {
    return makeCalendarHome(parent, std::move(switchHome));
  };
  return new CalendarHomeView(platform_.preferences, std::move(homes), defaultHome, parent);
}

QWidget* TovikMacApp::makeCalendarHome(QWidget* parent, std::function<void()> switchHome) {
  // The deeds' titles come with the deeds table; until then none has a label.
  const DeedTitleLabel titleLabel = [](const QString&, RPGMode) { return std::optional<QString>(); };
  auto* home =
      new CalendarHomeHost(bus_, platform_.preferences, *questStore_, *character_, titleLabel, parent);
  home->setAnimationTick(overlayTick_.get());
  home->setOpenSettings([this] { openSettings(); });
  if (!cues_) cues_ = std::make_unique<PcmCuePlayer>(*audio_);
  sideQuestSources_ = std::make_unique<SideQuestSources>(
      SideQuestSources{*reminders_, *vault_, connected_->todoist(), *pipeline_, *linearAuth_, *character_,
                       platform_.scheduler, *cues_, platform_.urlOpener,
                       [this] {
                         SettingsView::select(platform_.preferences, SettingsTab::general);
                         openSettings();
                       },
                       IntegrationsSettingsTab::folderDialog(home), openings_->isConfigured()});
  if (platform_.calendarPage) {
    WeekRefreshHooks refresh;
    refresh.pipeline = pipeline_.get();
    refresh.refreshLinear = [this] { return linearAuth_->refresh(false); };
    refresh.refreshTodoist = [this] { return connected_->todoist().refresh(false); };
    refresh.location = location_.get();
    refresh.weatherAt = [this](GeoCoordinate at) { return weather_->now(at.latitude, at.longitude); };
    home->setPage(platform_.calendarPage({*questStore_, platform_.preferences, *character_, titleLabel, home,
                                          openings_.get(), &platform_.urlOpener, places_.get(), links_.get(),
                                          std::move(switchHome), std::move(refresh), sideQuestSources_.get(),
                                          invitations_.get(), contactSuggest_.get(), guild_.get(),
                                          [this] { openGuildHall(); }, [this] { openSettings(); }}));
  }
  return home;
}

void TovikMacApp::launch() {
  // The calendars are read while the windows are built.
  delegate_->applicationWillFinishLaunching();
  const bool skip = RootViewModel::skipOnboarding(platform_.environment);
  RootView::OnboardingFactory onboarding;
  if (platform_.onboarding) {
    onboarding = [this](std::function<void()> onFinish, QWidget* parent) {
      // The desktop's notification settings through the settings' own list
      // of programs, none when none is installed.
      HelpSettingsModel help(HelpLinks::fromBuild(), platform_.urlOpener, platform_.processes);
      std::function<void()> notificationSettings;
      if (help.showsNotificationSettings()) {
        notificationSettings = [this] {
          HelpSettingsModel(HelpLinks::fromBuild(), platform_.urlOpener, platform_.processes)
              .openNotificationSettings();
        };
      }
      return platform_.onboarding({platform_.preferences, platform_.cloud, *character_, std::move(onFinish),
                                   parent, platform_.calendars, platform_.notificationServer,
                                   platform_.loginItem, platform_.scheduler, platform_.clock,
                                   CalendarFolderPrefs::defaultFolder(platform_.folders),
                                   platform_.useCalendarFolder,
                                   [this] {
                                     SettingsView::select(platform_.preferences, SettingsTab::general);
                                     openSettings();
                                   },
                                   std::move(notificationSettings)});
    };
  }
  rootView_ = new RootView(
      platform_.preferences, *menuBar_, skip, [this](QWidget* parent) { return makeHome(parent); }, nullptr,
      std::move(onboarding));
  mainWindow_ = new MainWindow(platform_.preferences, rootView_);
  mainWindow_->setWindowIcon(QIcon(QStringLiteral(":/kelvara/app/kelvara.svg")));

  // The app's own menu first, then the three menus of the commands.
  QMenu* appMenu = mainWindow_->menuBar()->addMenu(QStringLiteral("Kelvara"));
  appMenu->addAction(new CheckForUpdatesView(*updaterModel_, appMenu));
  appMenu->addSeparator();
  QAction* settings = appMenu->addAction(localized("Réglages…"));
  settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  connect(settings, &QAction::triggered, this, &TovikMacApp::openSettings);
  appMenu->addSeparator();
  QAction* quit = appMenu->addAction(localized("Quitter Kelvara"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, &TovikMacApp::quit);
  if (platform_.forgePanel) {
    forgeOwner_ = new QObject(this);
    forge_ = platform_.forgePanel(*questStore_, *location_, *overlayTick_, forgeOwner_);
  }
  menuCommands_ = std::make_unique<TovikMenuCommands>(bus_, [this] {
    if (forge_.toggle) forge_.toggle();
  });
  menuCommands_->install(mainWindow_->menuBar());

  std::function<QWidget*()> makeBoard;
  if (platform_.questBoard)
    makeBoard = [this] {
      return platform_.questBoard(
          {*questStore_, platform_.preferences, places_.get(), links_.get(), platform_.urlOpener,
           [this] {
             if (menuBarItem_) menuBarItem_->hidePanel();
             showMainWindow();
           },
           [this](const Quest& quest) { questStore_->openInCalendar(quest); },
           [this] { return platform_.calendars.access() != CalendarAccess::notDetermined; }});
    };
  // The tray icon's menu: the same forge, settings and quit items as the
  // window's menus, so that they read and act the same.
  trayMenu_ = std::make_unique<QMenu>();
  connect(trayMenu_->addAction(localized("Voir la semaine")), &QAction::triggered, this,
          &TovikMacApp::showMainWindow);
  if (QAction* forge = menuCommands_->action(TovikMenuCommands::forgePanelTitle()))
    trayMenu_->addAction(forge);
  trayMenu_->addAction(settings);
  trayMenu_->addSeparator();
  trayMenu_->addAction(quit);
  const bool tray = platform_.systemTrayAvailable ? platform_.systemTrayAvailable()
                                                  : QSystemTrayIcon::isSystemTrayAvailable();
  menuBarItem_ =
      std::make_unique<MenuBarItem>(*menuBar_, mainWindow_, tray, std::move(makeBoard), trayMenu_.get());
  // With the icon in the tray, the app lives on when its windows close.
  QApplication::setQuitOnLastWindowClosed(!menuBarItem_->usesTray());
  mainWindow_->show();
  // A quest to show on its day: the week screen turns to it, in front. From
  // the kingdom, the calendar home comes first, and its new week screen then
  // takes the request.
  connect(questStore_.get(), &QuestStore::openInCalendarRequested, this,
          [this](const QDateTime& start, const Quest& quest) {
            showMainWindow();
            auto* homes = rootView_ ? rootView_->findChild<CalendarHomeView*>() : nullptr;
            if (!homes || homes->mode() == CalendarHomeMode::calendar) return;
            homes->setMode(CalendarHomeMode::calendar);
            emit questStore_->openInCalendarRequested(start, quest);
          });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) delegate_->applicationDidBecomeActive();
  });
  connect(keptAside_.get(), &KeptAsideNotices::changed, this, &TovikMacApp::showKeptAside);
  showKeptAside();
  delegate_->applicationDidFinishLaunching();
}

void TovikMacApp::showKeptAside() {
  if (!mainWindow_ || keptAsideShown_) return;
  const std::optional<KeptAside> copy = keptAside_->current();
  if (!copy) return;
  // It stays until the user closes it: a path read in passing is soon lost.
  auto* notice = new KeptAsideNoticeView(*copy);
  keptAsideShown_ = notice;
  OverlayHost* overlays = mainWindow_->overlays();
  connect(notice, &KeptAsideNoticeView::closeRequested, overlays,
          [overlays, notice] { overlays->close(notice); });
  overlays->showSheet(notice, [this] {
    keptAsideShown_ = nullptr;
    keptAside_->dismiss();
  });
}

QWidget* TovikMacApp::updateWindow() const { return updateWindow_; }

void TovikMacApp::showMainWindow() {
  if (mainWindow_) bringForward(mainWindow_);
}

void TovikMacApp::takeLaunchesFrom(SingleInstance& instance) {
  connect(&instance, &SingleInstance::messageReceived, this, [this](const QList<QUrl>& received) {
    showMainWindow();
    delegate_->open(received);
  });
}

void TovikMacApp::openGuildHall() {
  if (!guildHall_ && platform_.guildHall) {
    // The hall titles its window itself: the guild's name once known.
    QWidget* hall = platform_.guildHall(
        *guild_, platform_.clock, [this] { return questStore_->syncedMode(); }, *overlayTick_);
    hall->setAttribute(Qt::WA_DeleteOnClose);
    hall->resize(800, 780);
    guildHall_ = hall;
  }
  if (!guildHall_)
    guildHall_ =
        placeholderWindow(QStringLiteral("guild-hall"), localized("Salle de guilde"), QSize(800, 780));
  bringForward(guildHall_);
}

void TovikMacApp::quit() {
  if (mainWindow_) mainWindow_->saveFrame();
  // From the event loop: a relaunch may ask from inside a control's handler.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

QWidget* TovikMacApp::makeSettingsPage(SettingsTab tab, QWidget* parent) {
  Preferences& prefs = platform_.preferences;
  switch (tab) {
    case SettingsTab::general: {
      GeneralSettingsModel::Actions actions;
      actions.syncForgeHotKey = [this] { delegate_->syncForgeHotKey(); };
      actions.forgeKeyRefused = [this] { return forgeKey_->refused(); };
      actions.rescheduleEveningCall = [this](const QDateTime& now) { menuBar_->rescheduleEveningCall(now); };
      // The ménagerie's previews: a refused scene does not show.
      actions.playGriffonFlyby = [this](const QString& message) {
        theater_->play(OverlayScene::griffonFlyby(message));
      };
      actions.playPeon = [this](const QString& message) { theater_->play(OverlayScene::peon(message)); };
      actions.playVoiceCreated = [this] { voice_->play(PeonVoicePlaying::Cue::created); };
      actions.relaunch = [this] { relauncher_->relaunch(); };
      actions.useCalendarFolder = platform_.useCalendarFolder;
      auto* model =
          new GeneralSettingsModel({prefs, platform_.cloud, *language_, platform_.loginItem, platform_.clock,
                                    CalendarFolderPrefs::defaultFolder(platform_.folders), questStore_.get()},
                                   std::move(actions));
      return new GeneralSettingsTab(model, {}, parent);
    }
    case SettingsTab::tovik: {
      TovikStore& character = *character_;
      TovikSettingsModel::Editor editor{
          [&character](const QString& name) { character.setName(name); },
          [&character](const QString& name, const std::optional<QString>& pronoun, VocationRole role,
                       RPGMode mode) { character.setIdentity(name, pronoun, role, mode); }};
      auto* model = new TovikSettingsModel(character, std::move(editor), [this] {
        return QuestStore::syncedMode(platform_.preferences, platform_.cloud);
      });
      return new TovikSettingsTab(model, *identity_, parent, vault_.get(), linearAuth_.get());
    }
    case SettingsTab::timezones:
      return new TimeZoneSettingsTab(new TimeZoneSettingsModel(prefs), overlayTick_.get(), parent);
    case SettingsTab::help:
      return new HelpSettingsTab(
          HelpSettingsModel(HelpLinks::fromBuild(), platform_.urlOpener, platform_.processes), parent);
    case SettingsTab::integrations: {
      // The app's one vault store: a folder connected here shows in the
      // side-quest lists at once.
      ConnectedServices& linked = *connected_;
      auto* model = new IntegrationsSettingsModel(
          {*linearAuth_, linked.todoist(), linked.notion(), linked.googleCalendar(), linked.microsoft(),
           linked.asana(), *pipeline_, prefs, platform_.clock, openings_->isConfigured()},
          vault_, IntegrationsSettingsTab::folderDialog(parent));
      return new IntegrationsSettingsTab(model, parent);
    }
    case SettingsTab::updates: {
      const UpdateBuildSettings& build = updater_->settings();
      return new UpdatesSettingsTab(
          new UpdatesSettingsModel(*updaterModel_, {build.version, build.buildNumber}, platform_.clock),
          parent);
    }
    case SettingsTab::guild:
      if (platform_.guildRoom)
        return platform_.guildRoom(*guild_, platform_.cloud, [this] { openGuildHall(); }, parent);
      break;
  }
  return nullptr;
}

void TovikMacApp::openSettings() {
  if (!settings_) {
    settings_ = new SettingsView(platform_.preferences, [this](SettingsTab tab, QWidget* parent) {
      return makeSettingsPage(tab, parent);
    });
    settings_->setObjectName(QStringLiteral("settings"));
    settings_->setWindowTitle(localized("Réglages"));
    settings_->setAttribute(Qt::WA_DeleteOnClose);
    // On the main window's screen, in its middle.
    if (mainWindow_) {
      settings_->setScreen(mainWindow_->screen());
      setWindowFrame(settings_,
                     WindowPlacement::centred(windowFrame(settings_).size(), availableArea(mainWindow_)));
    }
  }
  bringForward(settings_);
}
