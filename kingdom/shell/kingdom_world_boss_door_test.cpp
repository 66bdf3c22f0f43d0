// The way in to the Scourge and the vigil for a user who never enlisted: the
// kingdom home as the application wires it, over the whole app with the
// backend stand-in on loopback.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include "app/ui/panel_button.h"

#include "app/tovik_mac_app.h"
#include "app/ui/animation_tick.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "kingdom/shell/kingdom_world_boss_screens.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"
#include "kingdom/weeklyboss/kingdom_world_boss_hover_label.h"
#include "platform/color_scheme/desktop_motion.h"
#include "services/backend/backend_settings.h"
#include "services/vigil/vigil_service.h"
#include "services/worldboss/world_boss_service.h"
#include "social/vigil/vigil_map_lobby_panel.h"
#include "social/vigil/vigil_view.h"
#include "social/worldboss/world_boss_arena_view.h"
#include "social/worldboss/world_boss_banner_panel.h"
#include "social/worldboss/world_boss_sheet.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"

namespace {

constexpr char kKeyItem[] = "worldboss.apiKey";

// The whole app over the stand-ins of the desktop, its backend the
// loopback stand-in with its default script when asked, no world-boss key,
// and the home with its Scourge and vigil screens.
struct WorldBossDoor : KingdomAppTestBed {
  qint64 now = 1000;
  AnimationTick tick{[this] { return now; }};
  BackendStandin standin;
  std::unique_ptr<KingdomCalendarView> home;

  explicit WorldBossDoor(bool withBackend) {
    DesktopMotion::overrideForTesting(false);
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    if (withBackend) {
      standin.listen();
      StandinScript::load(StandinScript::defaultScript(), standin);
      StandinScript::load(kVigilRoomOnceJoined, standin);
      prefs.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), standin.root().toString());
      // The installation's sign-up secret, which signs the enlisting.
      keychain.set(QStringLiteral("9c3e0b7a1d5f48e2a6c1d0f9e8b7a6c5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f0b8"),
                   QString::fromLatin1(BackendSettings::kSignupSecretItem));
    }
    launch();
  }
  ~WorldBossDoor() {
    keychain.releaseReads();
    home.reset();
    app.reset();
    DesktopMotion::overrideForTesting(std::nullopt);
  }

  // The app and its home made anew over the same profile and backend.
  void launch() {
    home.reset();
    app.reset();
    startApp();
    KingdomHomeInputs in = homeInputs(&tick);
    home = std::make_unique<KingdomCalendarView>(in, KingdomCalendarView::KingdomStores{*overrides, *seen});
    KingdomWorldBossScreens::install(home.get(), in);
    home->resize(1440, 900);
    home->show();
  }

  template <class Screen>
  Screen* onStage() {
    return qobject_cast<Screen*>(home->stage()->surfaceWidget());
  }
  KingdomWorldBossBridgeHotspot* bridge() {
    auto* map = onStage<KingdomMapView>();
    return map ? map->findChild<KingdomWorldBossBridgeHotspot*>() : nullptr;
  }
  KingdomWorldBossHoverLabel* bridgeLabel() {
    auto* map = onStage<KingdomMapView>();
    return map ? map->findChild<KingdomWorldBossHoverLabel*>() : nullptr;
  }
  template <class Sheet>
  Sheet* shownSheet() {
    for (Sheet* sheet : home->findChildren<Sheet*>()) {
      if (sheet->isVisible()) return sheet;
    }
    return nullptr;
  }
  QList<QByteArray> worldBossCalls() const {
    QList<QByteArray> calls;
    for (const StandinRequest& request : standin.log()) {
      if (request.path.startsWith(QStringLiteral("/api/worldboss/")) ||
          request.path.startsWith(QStringLiteral("/api/vigil/")))
        calls.append(request.method + ' ' + request.path.toUtf8());
    }
    return calls;
  }
};

// A fresh user finds the bridge, which opens the Scourge's map: with no
// board yet it holds the banner to hoist and the campfire. A click on the
// banner opens its panel over the home, with the character's name; enlisting
// there closes it, and the board comes: the map shows the living Scourge,
// whose sheet leads to the vigil's, and the campfire's lobby opens the
// vigil's sheet too, where joining the next vigil reaches its room.
TEST(KingdomWorldBossDoor, AFreshUserHoistsABannerOnTheMapTheBridgeOpensAndReachesTheVigil) {
  using Marker = WorldBossArenaView::Marker;
  WorldBossDoor d(true);
  // Once the secret store has answered that it holds no key.
  ASSERT_TRUE(d.settles(
      [&] { return d.app->worldBoss().enlistmentRead() && d.bridge() && d.bridge()->isVisible(); }));
  WorldBossService& worldBoss = d.app->worldBoss();
  EXPECT_FALSE(worldBoss.isEnlisted());
  EXPECT_FALSE(worldBoss.latestBoard().has_value());

  // No board, yet the bridge stands, its caption naming the way in.
  KingdomWorldBossBridgeHotspot* bridge = d.bridge();
  EXPECT_TRUE(bridge->isVisible());
  bridge->onHover(true);
  ASSERT_NE(d.bridgeLabel(), nullptr);
  EXPECT_TRUE(d.bridgeLabel()->isVisible());
  EXPECT_TRUE(d.bridgeLabel()->raisesBanner());
  EXPECT_EQ(KingdomWorldBossHoverLabel::hint(true), QStringLiteral("Hisser sa bannière"));
  bridge->onHover(false);

  // The click opens the Scourge's map: the banner and the campfire, no boss.
  bridge->onClick();
  EXPECT_EQ(d.home->model().currentNavigationSurface(), KingdomNavigationSurface::worldBoss());
  auto* arena = d.onStage<WorldBossArenaView>();
  ASSERT_NE(arena, nullptr);
  QWidget* banner = arena->markerButton(Marker::banner);
  ASSERT_TRUE(d.settles([&] { return banner->isVisible(); }));
  EXPECT_FALSE(arena->bossButton()->isVisible());
  EXPECT_FALSE(arena->markerButton(Marker::contribution)->isVisible());
  EXPECT_TRUE(arena->fireButton()->isVisible());
  EXPECT_EQ(arena->model().hoverLabel(Marker::banner).title, QStringLiteral("Hisser sa bannière"));
  EXPECT_FALSE(d.shownSheet<WorldBossSheet>());

  // The banner's click opens its panel over the home's floating controls,
  // the field holding the character's name.
  QTest::mouseClick(banner, Qt::LeftButton, {}, banner->rect().center());
  ASSERT_TRUE(d.settles([&] { return arena->bannerPanel() && arena->bannerPanel()->isVisible(); }));
  WorldBossBannerPanel* panel = arena->bannerPanel();
  EXPECT_TRUE(d.home->overlay()->isAncestorOf(panel));
  const std::optional<TovikSyncPayload> character = worldBoss.currentPayload();
  EXPECT_EQ(panel->pseudoField()->text(), character ? character->name : QString());
  EXPECT_FALSE(panel->model().noBackendLine().has_value());

  panel->pseudoField()->clear();
  QTest::keyClicks(panel->pseudoField(), QStringLiteral("Heron"));
  ASSERT_TRUE(panel->enlistButton()->isEnabled());
  QTest::mouseClick(panel->enlistButton(), Qt::LeftButton);

  // The key is kept in the secret store and the board comes at once; the
  // panel has closed itself.
  ASSERT_TRUE(d.settles([&] { return worldBoss.latestBoard().has_value(); }))
      << panel->model().errorMessage().value_or(QString()).toStdString() << " "
      << d.worldBossCalls().join(',').toStdString();
  EXPECT_TRUE(worldBoss.isEnlisted());
  const std::optional<QString> kept = d.keychain.string(QLatin1String(kKeyItem));
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(kept->contains(QStringLiteral("standin-worldboss-key"))) << kept->toStdString();
  ASSERT_GE(d.worldBossCalls().size(), 2);
  EXPECT_EQ(d.worldBossCalls().mid(0, 2),
            (QList<QByteArray>{"POST /api/worldboss/enlist", "GET /api/worldboss/board"}));
  for (const StandinRequest& request : d.standin.log()) {
    if (request.path == QStringLiteral("/api/worldboss/enlist")) {
      EXPECT_TRUE(request.body.contains("Heron")) << request.body.toStdString();
    }
  }
  ASSERT_TRUE(d.settles([&] { return !arena->bannerPanel(); }));
  EXPECT_FALSE(arena->model().showBanner());

  // The living Scourge stands on its map; the banner is the user's now.
  ASSERT_TRUE(d.settles([&] { return arena->bossButton()->isVisible(); }));
  EXPECT_TRUE(arena->markerButton(Marker::ranking)->isVisible());
  EXPECT_EQ(arena->model().hoverLabel(Marker::banner).title, QStringLiteral("Ta bannière"));

  // The boss asks for its sheet, which shows at the fight over the map the
  // user goes back to; its vigil line leads to the vigil sheet in its place.
  QTest::mouseClick(arena->bossButton(), Qt::LeftButton, {}, arena->bossButton()->rect().center());
  EXPECT_TRUE(d.home->sheets().isRaised(KingdomSheet::worldBoss));
  d.home->model().closeWorldBossMap();
  ASSERT_TRUE(d.settles([&] { return d.shownSheet<WorldBossSheet>() != nullptr; }));
  WorldBossSheet* sheet = d.shownSheet<WorldBossSheet>();
  EXPECT_EQ(sheet->model().layout(), WorldBossSheetModel::Layout::fight);
  ASSERT_TRUE(d.settles([&] {
    sheet->column()->repaint();
    return !sheet->vigilLineRect().isEmpty();
  }));
  QTest::mouseClick(sheet->column(), Qt::LeftButton, {}, sheet->vigilLineRect().center().toPoint());
  EXPECT_FALSE(d.home->sheets().isRaised(KingdomSheet::worldBoss));
  EXPECT_TRUE(d.home->sheets().isShown(KingdomSheet::vigil));
  d.home->sheets().close(KingdomSheet::vigil);

  // The bridge follows the board now: still there while the boss lives, and
  // it opens the arena.
  ASSERT_TRUE(
      d.settles([&] { return d.bridge() && d.bridge()->isVisible() && !d.bridgeLabel()->raisesBanner(); }));
  d.bridge()->onClick();
  EXPECT_EQ(d.home->model().currentNavigationSurface(), KingdomNavigationSurface::worldBoss());
  arena = d.onStage<WorldBossArenaView>();
  ASSERT_NE(arena, nullptr);

  // The campfire's lobby: its header button opens the vigil's sheet over
  // the map.
  arena->model().setShowVigilLobby(true);
  ASSERT_TRUE(d.settles([&] { return arena->lobbyPanel() != nullptr; }));
  auto* open = arena->lobbyPanel()->findChild<QAbstractButton*>(QStringLiteral("vigil-lobby-open-sheet"));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->text(), QStringLiteral("Voir la veillée"));
  open->click();
  EXPECT_EQ(d.home->model().currentNavigationSurface(), KingdomNavigationSurface::map());
  ASSERT_TRUE(d.settles([&] { return d.home->sheets().isShown(KingdomSheet::vigil); }));
  VigilView* vigil = d.shownSheet<VigilView>();
  ASSERT_NE(vigil, nullptr);

  // Joining the next vigil: its lobby opens ten minutes before its start,
  // and the room is the stand-in's.
  ASSERT_TRUE(d.settles([&] { return d.app->vigil().stage().is(VigilService::Stage::Kind::idle); }));
  EXPECT_FALSE(d.app->vigil().room().has_value());
  vigil->model().join();
  d.scheduler.advance(std::chrono::minutes(25));
  ASSERT_TRUE(d.settles([&] {
    return d.worldBossCalls().contains("POST /api/vigil/join") && d.app->vigil().room().has_value();
  })) << d.worldBossCalls().join(',').toStdString();
  EXPECT_EQ(d.app->vigil().room()->room, 12);
  EXPECT_EQ(d.app->vigil().room()->roster.size(), 3);
  EXPECT_TRUE(d.worldBossCalls().contains("POST /api/vigil/join"))
      << d.worldBossCalls().join(',').toStdString();
}

// The lobby's pledges are the day's meetings still under way or ahead when
// it opens, though the arena stayed on screen meanwhile.
TEST(KingdomWorldBossDoor, TheLobbyOffersTheMeetingsNotYetOverWhenItOpens) {
  WorldBossDoor d(false);
  const auto meeting = [&](const char* id, qint64 fromNow, qint64 minutes) {
    StoreEvent e;
    e.identifier = QStringLiteral("travail/") + QString::fromLatin1(id);
    e.calendarId = QStringLiteral("travail");
    e.title = QString::fromUtf8(id);
    e.start = d.clock.now().addSecs(fromNow * 60);
    e.end = e.start.addSecs(minutes * 60);
    e.occurrenceDate = e.start;
    return e;
  };
  d.calendars.setCalendars({{QStringLiteral("travail"), QStringLiteral("Travail"), {}, true, false, true}});
  d.calendars.setEvents(
      {meeting("Point du matin", -120, 30), meeting("Atelier", -10, 30), meeting("Revue", 60, 30)});
  d.launch();
  ASSERT_TRUE(d.settles([&] { return d.home->snapshot().quests.size() == 3; }));
  d.home->model().openWorldBossMap();
  auto* arena = d.onStage<WorldBossArenaView>();
  ASSERT_NE(arena, nullptr);
  QPointer<VigilMapLobbyPanel> last;
  // The lobby opened anew, its agenda read and the lobby closed again.
  const auto agenda = [&]() -> QStringList {
    arena->model().setShowVigilLobby(true);
    if (!d.settles([&] { return arena->lobbyPanel() && arena->lobbyPanel() != last; }))
      return {QStringLiteral("no lobby")};
    last = arena->lobbyPanel();
    QStringList titles;
    for (const VigilSuggestionGroup& group : last->model().suggestionGroups())
      if (group.label == QStringLiteral("Agenda du jour")) titles = group.titles;
    arena->model().setShowVigilLobby(false);
    return titles;
  };
  EXPECT_EQ(agenda(), (QStringList{"Atelier", "Revue"}));
  d.scheduler.advance(std::chrono::minutes(25));  // the workshop is over
  ASSERT_EQ(d.onStage<WorldBossArenaView>(), arena);
  EXPECT_EQ(agenda(), (QStringList{"Revue"}));
}

// Enlisted, the user quits and comes back to the map. The world boss's key
// is read in the background, after the map has appeared: once it is known
// the board is fetched, and the bridge stands over the living Scourge
// without the user leaving the map. A vigil asked for meanwhile is looked
// for likewise.
TEST(KingdomWorldBossDoor, ARestartFetchesTheBoardOnceTheKeyIsKnown) {
  WorldBossDoor d(true);
  ASSERT_TRUE(d.settles([&] { return d.app->worldBoss().enlistmentRead(); }));
  QCoro::waitFor(d.app->worldBoss().enlist(QStringLiteral("Heron")));
  ASSERT_TRUE(d.app->worldBoss().isEnlisted());

  d.keychain.holdReads(QLatin1String(kKeyItem));
  d.launch();
  d.standin.clearLog();
  WorldBossService& worldBoss = d.app->worldBoss();
  ASSERT_TRUE(d.settles([&] { return d.bridge() != nullptr; })) << "the map is shown";
  bool vigilLooked = false;
  [&]() -> QCoro::Task<> {
    co_await d.app->vigil().restoreActiveSession();
    vigilLooked = true;
  }();
  QTest::qWait(100);
  d.scheduler.runDue();
  EXPECT_FALSE(worldBoss.enlistmentRead());
  EXPECT_FALSE(d.bridge()->isVisible());
  EXPECT_TRUE(d.worldBossCalls().isEmpty());

  d.keychain.releaseReads();
  ASSERT_TRUE(d.settles([&] { return worldBoss.latestBoard().has_value() && d.bridge()->isVisible(); }))
      << d.worldBossCalls().join(',').toStdString();
  EXPECT_EQ(d.home->model().currentNavigationSurface(), KingdomNavigationSurface::map());
  EXPECT_TRUE(d.worldBossCalls().contains("GET /api/worldboss/board"));
  d.bridge()->onHover(true);
  EXPECT_FALSE(d.bridgeLabel()->raisesBanner());
  d.bridge()->onHover(false);
  ASSERT_TRUE(d.settles([&] { return vigilLooked; }));
  EXPECT_TRUE(d.worldBossCalls().contains("GET /api/vigil/room"))
      << d.worldBossCalls().join(',').toStdString();
}

// Without a backend the bridge still stands and opens the Scourge's map, but
// the banner's panel stays shut with the line that says why, and nothing is
// sent.
TEST(KingdomWorldBossDoor, WithoutABackendTheBannersPanelIsShutAndNothingIsSent) {
  WorldBossDoor d(false);
  // Once the secret store has answered that it holds no key.
  ASSERT_TRUE(d.settles(
      [&] { return d.app->worldBoss().enlistmentRead() && d.bridge() && d.bridge()->isVisible(); }));
  EXPECT_TRUE(d.bridge()->isVisible());
  d.bridge()->onClick();
  auto* arena = d.onStage<WorldBossArenaView>();
  ASSERT_NE(arena, nullptr);
  QWidget* banner = arena->markerButton(WorldBossArenaView::Marker::banner);
  ASSERT_TRUE(d.settles([&] { return banner->isVisible(); }));
  QTest::mouseClick(banner, Qt::LeftButton, {}, banner->rect().center());
  ASSERT_TRUE(d.settles([&] { return arena->bannerPanel() != nullptr; }));
  WorldBossBannerPanel* panel = arena->bannerPanel();
  EXPECT_EQ(panel->model().noBackendLine(), QStringLiteral("Nécessite un serveur Kelvara — voir le README"));
  EXPECT_FALSE(panel->pseudoField()->isEnabled());

  panel->model().setPseudo(QStringLiteral("Héron"));
  EXPECT_FALSE(panel->model().canEnlist());
  QTest::mouseClick(panel->enlistButton(), Qt::LeftButton);
  QTest::qWait(200);
  d.scheduler.runDue();
  EXPECT_FALSE(panel->model().isEnlisting());
  EXPECT_FALSE(panel->model().errorMessage().has_value());
  EXPECT_FALSE(d.keychain.string(QLatin1String(kKeyItem)).has_value());
  EXPECT_FALSE(d.app->worldBoss().isEnlisted());
}

}  // namespace
