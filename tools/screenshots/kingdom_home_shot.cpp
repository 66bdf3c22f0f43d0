// kingdom-home-shot light|dark expanded|compact|swipe|hint|unfolding|folding
// OUTPUT.png: the kingdom home at 1440 × 900 over the whole app's stores (on
// stand-ins of the desktop, nothing loaded): "expanded", the overview map
// with the sidebar expanded and the navigation bar folded; "compact", a
// realm open with the sidebar compact and the bar unfolded; "swipe", halfway
// through a swipe towards the household task map, its accent's sheen over
// the page; "hint", the sidebar hidden and the swipe hint up; "unfolding"
// and "folding", the navigation bar caught mid-way on its spring, the strip
// moving and fading at the bottom edge over the folded button's scale.
//
// The home runs on a frame tick of the shot's own time, as the app hands it
// one: every motion is played to its end before a still capture, and
// stopped at a chosen moment for the bar's.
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
  if (!takeLook(args, 4,
                "kingdom-home-shot light|dark expanded|compact|swipe|hint|unfolding|folding OUTPUT.png"))
    return 2;
  const QString scene = args.at(2);
  // Motion on (the swipe's preview and the bar's fold need it).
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

  qint64 frameMs = 0;
  AnimationTick tick([&frameMs] { return frameMs; });
  // The tick's time moved on by `ms`, and the frame of that moment drawn.
  const auto playFor = [&frameMs, &tick](qint64 ms) {
    frameMs += ms;
    tick.advance();
    QApplication::processEvents();
  };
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
                       &tick,
                       nullptr,
                       {}};
  KingdomCalendarView home(in, {overrides, seen});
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
  playFor(1000);

  // Where the bar's 0.2 s spring is stopped: 45 ms in, it stands about
  // halfway, the strip half risen and half faded over the folded button
  // half grown and half gone.
  constexpr qint64 kMidFoldMs = 45;
  if (scene == QLatin1String("unfolding")) {
    home.navigationBar()->setExpanded(true);
    playFor(kMidFoldMs);
  } else if (scene == QLatin1String("folding")) {
    home.navigationBar()->setExpanded(true);
    playFor(1000);
    home.navigationBar()->setExpanded(false);
    playFor(kMidFoldMs);
  } else if (scene == QLatin1String("compact")) {
    home.model().openRealm(KingdomRealmID::reminders);
    home.navigationBar()->setExpanded(true);
    playFor(1000);
  } else if (scene == QLatin1String("swipe")) {
    home.model().updateInteractiveSwipe(1, 90, 1222, home.snapshot().spots);
  } else if (scene != QLatin1String("expanded") && scene != QLatin1String("hint")) {
    qWarning("unknown scene %s", qPrintable(scene));
    return 2;
  }
  QApplication::processEvents();
  if (scene.endsWith(QLatin1String("folding")))
    qInfo("navigation bar at %.2f of its unfolding", home.navigationBar()->presence());
  const QImage shot = home.grab().toImage();
  if (!shot.save(args.at(3))) {
    qWarning("cannot write %s", qPrintable(args.at(3)));
    return 1;
  }
  return 0;
}
