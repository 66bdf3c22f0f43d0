// Kelvara: the desktop agenda that plays the day as a role-playing game.
#include <QApplication>
#include <QIcon>

#include "app/app_screens.h"
#include "app/settings/calendar_folder_prefs.h"
#include "app/tovik_mac_app.h"
#include "app/ui/key_names.h"
#include "app/ui/kit_style.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/shell/kingdom_kept_aside.h"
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
#include "platform/threads/worker_pool.h"
#include "platform/url_opener/desktop_url_opener.h"
#include "rules/core/loc.h"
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

  // The bundled fonts are read on the pool while the rest starts (the app
  // asks again in its own order of start, and waits only if they are not
  // read by then).
  Theme::registerFontsSoon();
  KitStyle::install();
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
  calendarOptions.rootChosen = CalendarFolderPrefs::isChosen(preferences);
  // A chosen folder that cannot be read is looked at again until it can.
  calendarOptions.scheduler = &scheduler;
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
  AppScreens::KingdomProcessStores kingdom(folders, clock, preferences, processes);
  const KingdomCalendarView::KingdomStores kingdomStores = kingdom.stores();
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
                       AppScreens::weekPage,
                       AppScreens::questBoard,
                       &notifications,
                       AppScreens::forgePanel,
                       onboarding,
                       hotKey.get(),
                       {},
                       guildRoom,
                       guildHall,
                       AppScreens::kingdomHome(kingdomStores, preferences)});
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
  // What the stores and screens hold goes with the process, in one piece.
  FreeMemory::processEnds();
  // A first look at a large calendar folder takes seconds on a busy core:
  // it ends before its next file rather than holding the stores' ends.
  calendars.stop();
  // Each store waits for its own writes as it goes; the forging or reading
  // still under way after them is waited for a moment, not to its end: a
  // quit ends within half a second, on a busy core too.
  WorkerPool::endWithin(std::chrono::milliseconds(200), exitCode);
  return exitCode;
}
