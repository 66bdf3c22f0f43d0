// kingdom-home-shot light|dark expanded|compact|swipe|hint OUTPUT.png: the
// kingdom home at 1440 × 900 over the whole app's stores (on stand-ins of
// the desktop, nothing loaded): "expanded", the overview map with the
// sidebar expanded and the navigation bar folded; "compact", a realm open
// with the sidebar compact and the bar unfolded; "swipe", halfway through a
// swipe towards the household task map, its accent's sheen over the page;
// "hint", the sidebar hidden and the swipe hint up.
//
// The realms' own screens are not part of the home: the overview map is
// drawn here with the map's painted layers so that the swipe has a picture
// to move; every other surface shows the base colour.
#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>

#include "app/tovik_mac_app.h"
#include "app/ui/animation_tick.h"
#include "kingdom/map/kingdom_map_layers_view.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_immersive_navigation_bar.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/color_scheme/system_color_scheme.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/login_item/memory_login_item.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/places/fake_position_source.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/process_launcher/recording_process_launcher.h"
#include "platform/url_opener/recording_url_opener.h"
#include "tools/screenshots/shot_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "kingdom-home-shot light|dark expanded|compact|swipe|hint OUTPUT.png")) return 2;
  const QString scene = args.at(2);
  // Motion on (the swipe's preview needs it), but without a frame tick
  // every change lands at once.
  DesktopMotion::overrideForTesting(true);

  TemporaryAppFolders folders;
  MemoryPreferences prefs;
  MemoryCloudKeyValueStore cloud;
  // The app follows the desktop's scheme: the look asked for.
  FixedColorScheme colors(args.at(1) == QLatin1String("dark") ? ColorScheme::dark : ColorScheme::light);
  ManualClock clock{QDateTime(QDate(2025, 3, 17), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  FakeEventStore calendars;
  MemoryKeychain keychain;
  RecordingUrlOpener urls;
  FakePositionSource position;
  MemoryLoginItem loginItem;
  RecordingProcessLauncher processes;
  TovikMacApp kelvara({folders, prefs, cloud, colors, clock, scheduler, {}, calendars, keychain, urls, position,
                       loginItem, processes, {}, {}});
  KingdomTerritoryOverrideStore overrides(folders, clock);
  KingdomQuestBoardSeenStore seen(folders, clock, prefs);
  if (scene == QLatin1String("hint")) prefs.set(QString::fromLatin1(KingdomShellModel::kSidebarVisibleKey), false);

  KingdomHomeInputs in{kelvara.questStore(),
                       kelvara.reminders(),
                       kelvara.vault(),
                       kelvara.character(),
                       kelvara.linearAuth(),
                       kelvara.connected().todoist(),
                       kelvara.pipeline(),
                       kelvara.connected().googleCalendar(),
                       kelvara.guild(),
                       kelvara.identity(),
                       &kelvara.worldBoss(),
                       &kelvara.vigil(),
                       kelvara.location(),
                       kelvara.weather(),
                       prefs,
                       clock,
                       scheduler,
                       nullptr,
                       nullptr,
                       {}};
  KingdomCalendarView home(in, {overrides, seen});
  AnimationTick tick;
  home.setSurfaceFactory([&tick](const KingdomNavigationSurface& surface, QWidget* parent) -> QWidget* {
    if (!(surface == KingdomNavigationSurface::map())) return nullptr;
    auto* map = new KingdomMapLayersView(tick, [] { return 600000000.0; }, parent);
    map->setLevel(12);
    map->setAnimated(false);
    map->setSpots({{KingdomRealmID::family, 5, 2},
                   {KingdomRealmID::personal, 3, 3},
                   {KingdomRealmID::factions, 1, 0},
                   {KingdomRealmID::reminders, 0, 0},
                   {KingdomRealmID::tickets, 12, 4},
                   {KingdomRealmID::deadlines, 2, 0}},
                  KingdomRealmID::family);
    return map;
  });
  home.resize(1440, 900);
  home.show();
  // The first refresh over stores with nothing to load, and its snapshot published.
  QDeadlineTimer deadline(5000);
  while ((home.coordinator().isRefreshing() || home.coordinator().isAuxiliaryRefreshing() ||
          home.coordinator().isRebuilding()) &&
         !deadline.hasExpired()) {
    scheduler.runDue();
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  QApplication::processEvents();

  if (scene == QLatin1String("compact")) {
    home.model().openRealm(KingdomRealmID::reminders);
    home.navigationBar()->setExpanded(true);
  } else if (scene == QLatin1String("swipe")) {
    home.model().updateInteractiveSwipe(1, 90, 1222, home.snapshot().spots);
  } else if (scene != QLatin1String("expanded") && scene != QLatin1String("hint")) {
    qWarning("unknown scene %s", qPrintable(scene));
    return 2;
  }
  QApplication::processEvents();
  const QImage shot = home.grab().toImage();
  if (!shot.save(args.at(3))) {
    qWarning("cannot write %s", qPrintable(args.at(3)));
    return 1;
  }
  return 0;
}
