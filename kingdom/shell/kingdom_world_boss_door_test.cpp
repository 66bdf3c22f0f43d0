// The way in to the Scourge and the vigil for a user who never enlisted: the
// kingdom home as the application wires it, over the whole app with the
// backend stand-in on loopback.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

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

// A fresh user finds the bridge, enlists from the sheet it opens, and from
// then on the bridge leads to the arena, whose vigil lobby opens the vigil's
// sheet, where joining the next vigil reaches its room.
TEST(KingdomWorldBossDoor, AFreshUserEnlistsThroughTheBridgeAndReachesTheArenaAndTheVigil) {
  WorldBossDoor d(true);
  // Once the secret store has answered that it holds no key.
  ASSERT_TRUE(d.settles([&] { return d.app->worldBoss().enlistmentRead() && d.bridge() && d.bridge()->isVisible(); }));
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

  // The click opens the sheet at its enlisting card, not the arena.
  bridge->onClick();
  EXPECT_EQ(d.home->model().currentNavigationSurface(), KingdomNavigationSurface::map());
  ASSERT_TRUE(d.settles([&] { return d.shownSheet<WorldBossSheet>() != nullptr; }));
  WorldBossSheet* sheet = d.shownSheet<WorldBossSheet>();
  EXPECT_EQ(sheet->model().layout(), WorldBossSheetModel::Layout::enlisting);
  EXPECT_FALSE(sheet->model().noBackendLine().has_value());

  sheet->pseudoField()->clear();
  QTest::keyClicks(sheet->pseudoField(), QStringLiteral("Heron"));
  ASSERT_TRUE(sheet->model().canEnlist());
  ASSERT_TRUE(d.settles([&] {
    sheet->column()->repaint();
    return !sheet->enlistButtonRect().isEmpty();
  })) << sheet->column()->size().width() << "x" << sheet->column()->size().height() << " visible "
      << sheet->column()->isVisible();
  QTest::mouseClick(sheet->column(), Qt::LeftButton, {}, sheet->enlistButtonRect().center().toPoint());

  // The key is kept in the secret store and the board comes at once.
  ASSERT_TRUE(d.settles([&] { return worldBoss.latestBoard().has_value(); }))
      << sheet->model().errorMessage().value_or(QString()).toStdString() << " "
      << d.worldBossCalls().join(',').toStdString() << " enlisting " << sheet->model().enlisting() << " log "
      << d.standin.log().size() << " pseudo " << sheet->model().pseudo().toStdString();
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
  EXPECT_EQ(sheet->model().layout(), WorldBossSheetModel::Layout::fight);

  // The sheet's vigil line leads to the vigil sheet in its place.
  ASSERT_TRUE(d.settles([&] {
    sheet->column()->repaint();
    return !sheet->vigilLineRect().isEmpty();
  }));
  QTest::mouseClick(sheet->column(), Qt::LeftButton, {}, sheet->vigilLineRect().center().toPoint());
  EXPECT_FALSE(d.home->sheets().isRaised(KingdomSheet::worldBoss));
  EXPECT_TRUE(d.home->sheets().isShown(KingdomSheet::vigil));
  d.home->sheets().close(KingdomSheet::vigil);

  // The bridge now follows the board: still there while the boss lives, and
  // it opens the arena.
  ASSERT_TRUE(d.settles([&] { return d.bridge() && d.bridge()->isVisible() && !d.bridgeLabel()->raisesBanner(); }));
  d.bridge()->onClick();
  EXPECT_EQ(d.home->model().currentNavigationSurface(), KingdomNavigationSurface::worldBoss());
  auto* arena = d.onStage<WorldBossArenaView>();
  ASSERT_NE(arena, nullptr);

  // The campfire's lobby: its header button opens the vigil's sheet over
  // the map.
  arena->model().setShowVigilLobby(true);
  ASSERT_TRUE(d.settles([&] { return arena->lobbyPanel() != nullptr; }));
  auto* open = arena->lobbyPanel()->findChild<QPushButton*>(QStringLiteral("vigil-lobby-open-sheet"));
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
  EXPECT_TRUE(d.worldBossCalls().contains("POST /api/vigil/join")) << d.worldBossCalls().join(',').toStdString();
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
  EXPECT_TRUE(d.worldBossCalls().contains("GET /api/vigil/room")) << d.worldBossCalls().join(',').toStdString();
}

// Without a backend the bridge still stands, but the card stays shut with
// the line that says why, and nothing is sent.
TEST(KingdomWorldBossDoor, WithoutABackendTheEnlistingCardIsShutAndNothingIsSent) {
  WorldBossDoor d(false);
  // Once the secret store has answered that it holds no key.
  ASSERT_TRUE(d.settles([&] { return d.app->worldBoss().enlistmentRead() && d.bridge() && d.bridge()->isVisible(); }));
  EXPECT_TRUE(d.bridge()->isVisible());
  d.bridge()->onClick();
  ASSERT_TRUE(d.settles([&] { return d.shownSheet<WorldBossSheet>() != nullptr; }));
  WorldBossSheet* sheet = d.shownSheet<WorldBossSheet>();
  EXPECT_EQ(sheet->model().layout(), WorldBossSheetModel::Layout::enlisting);
  EXPECT_EQ(sheet->model().noBackendLine(), QStringLiteral("Nécessite un serveur Kelvara — voir le README"));
  EXPECT_FALSE(sheet->pseudoField()->isEnabled());

  sheet->model().setPseudo(QStringLiteral("Héron"));
  EXPECT_FALSE(sheet->model().canEnlist());
  sheet->column()->repaint();
  QTest::mouseClick(sheet->column(), Qt::LeftButton, {}, sheet->enlistButtonRect().center().toPoint());
  QTest::qWait(200);
  d.scheduler.runDue();
  EXPECT_FALSE(sheet->model().enlisting());
  EXPECT_FALSE(sheet->model().errorMessage().has_value());
  EXPECT_FALSE(d.keychain.string(QLatin1String(kKeyItem)).has_value());
  EXPECT_FALSE(d.app->worldBoss().isEnlisted());
}

}  // namespace
