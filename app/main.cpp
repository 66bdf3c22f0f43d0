// Kelvara: the desktop agenda that plays the day as a role-playing game.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "app/calendar_home_host.h"
#include "app/settings/calendar_folder_prefs.h"
#include "app/tovik_mac_app.h"
#include "app/ui/key_names.h"
#include "app/ui/localized.h"
#include "calendar/board/quest_board_view.h"
#include "calendar/card/kingdom_week_quest_card.h"
#include "calendar/forge/forge_panel_controller.h"
#include "calendar/screen/week_calendar_page.h"
#include "data/expedition_store.h"
#include "data/focus_mode_service.h"
#include "data/world_quests_store.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_kept_aside.h"
#include "kingdom/shell/kingdom_world_boss_screens.h"
#include "kingdom/panels/kingdom_rest_store.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_cosmetics_store.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/stores/kingdom_journey_store.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"
#include "platform/clock/system_clock.h"
#include "platform/clock/timer_scheduler.h"
#include "platform/cloud_kv/file_cloud_key_value_store.h"
#include "platform/color_scheme/portal_color_scheme.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/hotkey/global_hot_key.h"
#include "platform/instance/instance_urls.h"
#include "platform/instance/single_instance.h"
#include "platform/keychain/secret_service_keychain.h"
#include "platform/login_item/xdg_autostart_login_item.h"
#include "platform/memory/free_memory.h"
#include "platform/notifications/dbus_notification_server.h"
#include "platform/paths/xdg_app_folders.h"
#include "platform/places/geoclue_position_source.h"
#include "platform/preferences/json_file_preferences.h"
#include "platform/process_launcher/detached_process_launcher.h"
#include "platform/shortcuts/launched_focus_hooks.h"
#include "platform/threads/worker_pool.h"
#include "platform/url_opener/desktop_url_opener.h"
#include "app/ui/overlay_host.h"
#include "rules/core/loc.h"
#include "rules/kingdom/expedition_candidate.h"
#include "services/linear/linear_auth_store.h"
#include "social/expeditions/expedition_picker_view.h"
#include "social/guild/guild_hall_view.h"
#include "social/guild/guild_room_view.h"
#include "social/onboarding/onboarding_view.h"

int main(int argc, char** argv) {
  // The calendar's windows are the process's largest blocks: what a
  // replaced window held goes back to the system at once.
  FreeMemory::keepLargeBlocksApart();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvara"));
  QApplication::setOrganizationName(QStringLiteral("Kelvara"));
  QApplication::setDesktopFileName(QStringLiteral("kelvara"));

  // The only arguments read are the callback URLs the desktop hands over.
  const QList<QUrl> urls = InstanceUrls::callbackUrls(QApplication::arguments().mid(1));
  QString noPrivateFolder;
  TimerScheduler scheduler;
  SingleInstance instance(SingleInstance::defaultServerName(&noPrivateFolder), scheduler);
  const SingleInstance::Role role = instance.start(urls);
  if (role == SingleInstance::Role::forwarded) return 0;
  // A second instance over the same files would undo the first one's writes.
  if (role == SingleInstance::Role::unanswered) {
    qCritical("Kelvara: une instance tourne déjà mais ne répond pas (%s)", qPrintable(instance.serverName()));
    return 1;
  }
  if (role == SingleInstance::Role::failed) {
    qCritical("Kelvara: instance unique indisponible sur %s",
              qPrintable(instance.serverName().isEmpty() ? noPrivateFolder : instance.serverName()));
  }

  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/kelvara/app/kelvara.svg")));

  XdgAppFolders folders;
  JsonFilePreferences preferences(folders);
  FileCloudKeyValueStore cloud(folders);
  PortalColorScheme colorScheme;
  SystemClock clock;
  // The user's calendars: one sub-folder per calendar, as sync tools keep them.
  VdirEventStore::Options calendarOptions;
  calendarOptions.root =
      CalendarFolderPrefs::folder(preferences, CalendarFolderPrefs::defaultFolder(folders));
  calendarOptions.cacheDirectory = folders.dataFile(QStringLiteral("calendar-index"));
  // No calendar file is ever parsed on the interface thread.
  calendarOptions.interfaceThread = app.thread();
  VdirEventStore calendars(calendarOptions);
  SecretServiceKeychain keychain;
  DesktopUrlOpener urlOpener;
  XdgAutostartLoginItem loginItem(XdgAutostartLoginItem::defaultFolder(),
                                  QApplication::applicationFilePath());
  DetachedProcessLauncher processes;
  GeocluePositionSource position;
  // Notices through the desktop's notification server on the session bus.
  DBusNotificationServer notifications;
  auto weekPage = [](const CalendarPageInputs& in) {
    QWidget* parent = in.parent;
    auto* page = new WeekCalendarPage(in.store, in.preferences, parent);
    page->addSidebar(in.character, in.titleLabel);
    if (in.guild) page->addGuild(*in.guild, in.openGuildHall, in.openSettings);
    if (in.openings && in.urlOpener) page->attachOpenings(*in.openings, *in.urlOpener);
    if (in.urlOpener) page->setUrlOpener(*in.urlOpener);
    page->setPlaceServices(in.places);
    page->setLinkServices(in.links);
    page->setRefreshHooks(in.refresh);
    page->setInvitationServices(in.invitations, in.contacts);
    if (in.onSwitchHomeMode) page->setSwitchHomeMode(in.onSwitchHomeMode);
    if (in.sideQuests) page->attachSideQuests(*in.sideQuests);
    // A kind chosen on the page itself moves the menus' mark too.
    // Its buttons and keys move the menus' marks too, and its palette
    // button opens the home's palette.
    if (auto* home = qobject_cast<CalendarHomeHost*>(parent)) {
      QObject::connect(page, &WeekCalendarPage::modeChanged, home,
                       [home](CalViewMode mode) { home->handleMenuCommand(MenuCommand::setMode(mode)); });
      QObject::connect(page, &WeekCalendarPage::menuStateChanged, home,
                       [home, page] { home->followScreen(page->menuState()); });
      QObject::connect(page, &WeekCalendarPage::paletteRequested, home,
                       &CalendarHomeHost::openPalette);
    }
    return CalendarPage{page, [page](CalViewMode mode) { page->setMode(mode); }, true,
                        [page](const MenuCommand& command) { return page->handleMenuCommand(command); },
                        true};
  };
  auto questBoard = [](const QuestBoardInputs& in) -> QWidget* {
    QuestBoardView::Actions actions;
    actions.showWeek = in.showWeek;
    actions.accept = in.accept;
    actions.calendarAccessDecided = in.calendarAccessDecided;
    actions.openURL = [opener = &in.urlOpener](const QUrl& url) { opener->open(url); };
    return new QuestBoardView(in.store, {in.preferences, in.places, in.links}, std::move(actions));
  };
  // One controller for the app's life; the hot key and the menu item toggle it.
  auto forgePanel = [](QuestStore& store, LocationService& location, AnimationTick& tick,
                       QObject* owner) -> std::function<void()> {
    auto* controller = new ForgePanelController(store, location, owner, &tick);
    return [controller] { controller->toggle(); };
  };
  auto onboarding = [](const OnboardingInputs& in) -> QWidget* {
    return new OnboardingView(
        {in.preferences, in.cloud, in.character, in.calendars, in.notifications, in.loginItem, in.scheduler,
         in.clock, in.defaultCalendarFolder},
        {{}, in.useCalendarFolder, in.openCalendarSettings, in.openNotificationSettings}, in.onFinish,
        in.parent);
  };
  auto guildRoom = [](GuildService& guild, CloudKeyValueStore& cloud, std::function<void()> openHall,
                      QWidget* parent) -> QWidget* {
    return new GuildRoomView(new GuildRoomModel(guild, cloud, std::move(openHall)), parent);
  };
  auto guildHall = [](GuildService& guild, const Clock& clock, std::function<RPGMode()> localMode,
                      AnimationTick& tick) -> QWidget* {
    return new GuildHallView(new GuildHallModel(guild, clock, std::move(localMode)), tick);
  };
  // The kingdom's own stores, one each for the process, beside the app's.
  KingdomTerritoryOverrideStore territoryOverrides(folders, clock);
  KingdomQuestBoardSeenStore questBoardSeen(folders, clock, preferences);
  KingdomCampaignChronicleStore campaignChronicle(folders, clock);
  KingdomCampaignStore campaigns(folders, clock, campaignChronicle);
  KingdomJourneyStore journey(folders, clock, &campaigns);
  KingdomRestStore rest(folders, clock);
  KingdomGiverAliasStore giverAliases(folders, clock, preferences);
  KingdomCosmeticsStore cosmetics(folders, clock);
  KingdomWeeklyBossStore weeklyBoss(folders, clock);
  ExpeditionStore expeditions(folders, clock, Instant::fromDateTime(clock.now()));
  // The programs chosen in the settings turn the Focus mode on and off.
  LaunchedFocusHooks focusHooks(preferences, processes);
  FocusModeService focusMode(preferences, focusHooks);
  WorldQuestsStore worldQuests(folders, clock);
  const KingdomCalendarView::KingdomStores kingdomStores{
      territoryOverrides, questBoardSeen, &campaigns,   &journey,   &rest,        &giverAliases,
      &cosmetics,         &weeklyBoss,    &expeditions, &focusMode, &worldQuests};
  auto kingdomHome = [&kingdomStores, &preferences](const KingdomHomeInputs& in) -> QWidget* {
    auto* home = new KingdomCalendarView(in, kingdomStores, in.parent);
    // The map's post opens the expedition picker over the home; "Partir"
    // sets the chosen target off for the chosen minutes.
    LinearAuthStore* linear = &in.linear;
    const Clock* now = &in.clock;
    home->setExpeditionPicker([home, linear, now, &preferences] {
      const QList<ExpeditionCandidate> candidates = ExpeditionCandidateBuilder::build(
          linear->issues(), home->snapshot().vaultQuests, home->snapshot().quests, now->now(), now->timeZone());
      auto onStart = [home](const ExpeditionCandidate& candidate, qint64 minutes, bool focus) {
        home->startExpedition(candidate.target, minutes, focus);
      };
      auto* picker = new ExpeditionPickerView(new ExpeditionPickerModel(candidates, preferences, onStart));
      OverlayHost* overlay = home->overlay();
      QObject::connect(picker, &ExpeditionPickerView::closeRequested, overlay, [overlay, picker] { overlay->close(picker); });
      overlay->showSheet(picker);
    });
    // The living week's quest card, from the calendar side.
    QuestStore* weekStore = &in.store;
    QuestEditServices weekEdit;
    weekEdit.invitations = in.invitations;
    weekEdit.contacts = in.contacts;
    home->setWeekQuestDetail([weekStore, &preferences, weekEdit](const Quest& quest,
                                                                 KingdomWeekQuestDetail::Wiring wiring,
                                                                 QWidget* parent) -> QWidget* {
      return KingdomWeekQuestCard::make(*weekStore, preferences, quest, std::move(wiring), parent, weekEdit);
    });
    if (!in.tick) return home;
    // The screens of the social side, beside the kingdom's own.
    AnimationTick* tick = in.tick;
    QuestStore* store = &in.store;
    const Clock* clock = &in.clock;
    GuildService* guild = &in.guild;
    KingdomWorldBossScreens::install(home, in);
    // The factions realm: the guild hall in its frame.
    home->setGuildHall([=]() -> QWidget* {
      return new GuildHallView(new GuildHallModel(*guild, *clock, [store] { return store->syncedMode(); }), *tick);
    });
    return home;
  };
  // The forge's global key: an X11 grab, else the desktop portal's shortcut.
  const std::unique_ptr<GlobalHotKey> hotKey =
      desktopGlobalHotKey(QStringLiteral("forge"), localized("Forge rapide"));
  TovikMacApp kelvara({folders,
                       preferences,
                       cloud,
                       colorScheme,
                       clock,
                       scheduler,
                       QProcessEnvironment::systemEnvironment(),
                       calendars,
                       keychain,
                       urlOpener,
                       position,
                       loginItem,
                       processes,
                       [&instance] { instance.close(); },
                       [&calendars](const QString& folder) { calendars.setRoot(folder); },
                       weekPage,
                       questBoard,
                       &notifications,
                       forgePanel,
                       onboarding,
                       hotKey.get(),
                       {},
                       guildRoom,
                       guildHall,
                       kingdomHome});
  // The kingdom's files that could not be read are told with the app's own,
  // after the preferences and the shared values, read first of all.
  kelvara.keptAside().take(preferences.keptAside());
  kelvara.keptAside().take(cloud.keptAside());
  KingdomKeptAside::follow(kingdomStores, kelvara.keptAside());
  // Qt's own words (key names in menus and tooltips) in the language the
  // app has just taken, before the first window.
  KeyNames::loadQtTranslations(app, Loc::currentLanguage());
  kelvara.launch();

  kelvara.takeLaunchesFrom(instance);
  kelvara.delegate().open(urls);
  const int exitCode = app.exec();
  // Each store waits for its own writes as it goes; the forging or reading
  // still under way after them is waited for a moment, not to its end.
  WorkerPool::endWithin(std::chrono::milliseconds(500), exitCode);
  return exitCode;
}
