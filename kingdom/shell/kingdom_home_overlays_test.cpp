// What covers what in the kingdom home, as the application launches it with
// the screens main() hands it, over the backend stand-in on loopback, at the
// window's default size (the sidebar shown) and a larger one: the arena's
// popovers and sheet and the guild hall's ranking card stand above the
// home's floating controls inside their host, and the bridge lies inside the
// map.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include "app/app_screens.h"
#include "app/main_window.h"
#include "app/ui/calendar_home_mode_toggle_button.h"
#include "kingdom/map/kingdom_map_view.h"
#include "kingdom/shell/kingdom_immersive_navigation_bar.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"
#include "kingdom/weeklyboss/kingdom_world_boss_hover_label.h"
#include "platform/color_scheme/desktop_motion.h"
#include "social/guild/guild_hall_view.h"
#include "social/guild/guild_roster_panel.h"
#include "social/vigil/vigil_map_lobby_panel.h"
#include "social/worldboss/world_boss_arena_view.h"
#include "social/worldboss/world_boss_banner_panel.h"
#include "social/worldboss/world_boss_ranking_panel.h"
#include "social/worldboss/world_boss_sheet.h"
#include "tools/backend_standin/standin_script.h"

namespace {

// The app as main() makes it, its window at `window`; the user is a member
// of the stand-in's guild and enlisted against its Scourge.
struct LaunchedKingdom : KingdomAppTestBed {
  BackendStandin standin;
  std::unique_ptr<AppScreens::KingdomProcessStores> kingdom;
  KingdomCalendarView* home = nullptr;

  explicit LaunchedKingdom(QSize window) {
    DesktopMotion::overrideForTesting(false);
    prefs.set(QString::fromLatin1(KingdomMapViewModel::kTourSeenKey), true);
    prefs.set(QStringLiteral("olvoOnboardedV1"), true);
    standin.listen();
    StandinScript::load(StandinScript::defaultScript(), standin);
    useStandinAsMember(standin);
    keychain.set(QStringLiteral("9c3e0b7a1d5f48e2a6c1d0f9e8b7a6c5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f0b8"),
                 QString::fromLatin1(BackendSettings::kSignupSecretItem));
    kingdom = std::make_unique<AppScreens::KingdomProcessStores>(folders, clock, prefs, processes);
    screens = [this](TovikMacApp::Platform& platform) {
      platform.forgePanel = AppScreens::forgePanel;
      platform.kingdomHome = AppScreens::kingdomHome(kingdom->stores(), prefs);
    };
    startApp();
    app->launch();
    app->mainWindow()->resize(window);
    home = app->mainWindow()->findChild<KingdomCalendarView*>();
  }
  ~LaunchedKingdom() {
    app.reset();
    kingdom.reset();
    DesktopMotion::overrideForTesting(std::nullopt);
  }

  template <class Screen>
  Screen* onStage() const {
    QWidget* shown = home->stage()->surfaceWidget();
    if (auto* screen = qobject_cast<Screen*>(shown)) return screen;
    return shown ? shown->findChild<Screen*>() : nullptr;
  }

  // `content` lies wholly inside the host that shows it, and wherever one of
  // the home's floating controls meets it, what is on top is the content.
  void expectAboveTheHome(QWidget* content, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_NE(content, nullptr);
    QWidget* host = content->parentWidget();
    while (host && !qobject_cast<OverlayHost*>(host)) host = host->parentWidget();
    ASSERT_NE(host, nullptr);
    const QRect shown(content->mapTo(home, QPoint(0, 0)), content->size());
    const QRect inside(host->mapTo(home, QPoint(0, 0)), host->size());
    EXPECT_TRUE(inside.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "×"
                                        << shown.height() << " in " << inside.width() << "×" << inside.height();
    for (QWidget* control : {static_cast<QWidget*>(home->navigationBar()), static_cast<QWidget*>(home->sidebarButton()),
                             static_cast<QWidget*>(home->switchButton()), static_cast<QWidget*>(home->refreshButton())}) {
      if (!control->isVisible()) continue;
      const QRect over = shown & QRect(control->mapTo(home, QPoint(0, 0)), control->size());
      if (over.isEmpty()) continue;
      ++overlaps;
      QWidget* top = home->childAt(over.center());
      EXPECT_TRUE(top && (top == content || content->isAncestorOf(top)))
          << control->metaObject()->className() << " under " << (top ? top->metaObject()->className() : "nothing");
    }
  }
  // How many times a popover met a floating control: the checks above saw
  // something to check.
  int overlaps = 0;
};

QSize sizes[] = {{1180, 780}, {1440, 900}};

TEST(KingdomHomeOverlays, TheArenasPopoversStandAboveTheFloatingControlsAndTheBridgeInsideTheMap) {
  int overlaps = 0;
  for (const QSize window : sizes) {
    SCOPED_TRACE(window.width());
    LaunchedKingdom k(window);
    ASSERT_NE(k.home, nullptr);
    ASSERT_TRUE(k.home->model().showsSidebar());
    ASSERT_TRUE(k.settles([&] { return k.app->worldBoss().enlistmentRead(); }));
    QCoro::waitFor(k.app->worldBoss().enlist(QStringLiteral("Heron")));
    auto* map = k.onStage<KingdomMapView>();
    ASSERT_NE(map, nullptr);
    auto* bridge = map->findChild<KingdomWorldBossBridgeHotspot*>();
    ASSERT_TRUE(k.settles([&] { return bridge->isVisible(); }));

    // The bridge and its caption, wholly inside the map.
    const QRect bridgeShown(bridge->mapTo(map, QPoint(0, 0)), bridge->size());
    EXPECT_TRUE(map->rect().contains(bridgeShown))
        << bridgeShown.x() << "+" << bridgeShown.width() << " in " << map->width();
    bridge->onHover(true);
    auto* caption = map->findChild<KingdomWorldBossHoverLabel*>();
    ASSERT_TRUE(caption->isVisible());
    const QRect card = caption->card().toAlignedRect().translated(caption->mapTo(map, QPoint(0, 0)));
    EXPECT_TRUE(map->rect().contains(card));
    bridge->onHover(false);

    bridge->onClick();
    auto* arena = k.onStage<WorldBossArenaView>();
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(k.settles([&] { return arena->model().board().has_value(); }));
    WorldBossArenaModel& model = arena->model();
    const struct {
      const char* what;
      std::function<void(bool)> show;
      std::function<QWidget*()> content;
    } popovers[] = {
        {"contribution", [&](bool on) { model.setShowContribution(on); }, [&] { return arena->contributionSheet(); }},
        {"ranking", [&](bool on) { model.setShowRanking(on); }, [&] { return arena->rankingPanel(); }},
        {"banner", [&](bool on) { model.setShowBanner(on); }, [&] { return arena->bannerPanel(); }},
        {"vigil lobby", [&](bool on) { model.setShowVigilLobby(on); }, [&] { return arena->lobbyPanel(); }},
    };
    for (const auto& popover : popovers) {
      popover.show(true);
      ASSERT_TRUE(k.settles([&] { return popover.content() && popover.content()->isVisible(); })) << popover.what;
      k.expectAboveTheHome(popover.content(), popover.what);
      popover.show(false);
      ASSERT_TRUE(k.settles([&] { return !k.home->overlay()->isCovering(); })) << popover.what;
    }
    // A popover open as the user leaves the arena goes with it.
    model.setShowRanking(true);
    ASSERT_TRUE(k.settles([&] { return arena->rankingPanel() != nullptr; }));
    k.home->model().returnToMap();
    ASSERT_TRUE(k.settles([&] { return k.onStage<KingdomMapView>() != nullptr; }));
    EXPECT_FALSE(k.home->overlay()->isCovering());
    overlaps += k.overlaps;
  }
  EXPECT_GT(overlaps, 0) << "no popover reached a floating control";
}

TEST(KingdomHomeOverlays, TheGuildHallsRankingCardStandsAboveTheFloatingControls) {
  for (const QSize window : sizes) {
    SCOPED_TRACE(window.width());
    LaunchedKingdom k(window);
    ASSERT_NE(k.home, nullptr);
    k.home->model().openRealm(KingdomRealmID::factions);
    GuildHallView* hall = nullptr;
    ASSERT_TRUE(k.settles([&] {
      hall = k.onStage<GuildHallView>();
      return hall && hall->rankingBadge()->isVisible();
    }));
    QTest::mouseClick(hall->rankingBadge(), Qt::LeftButton);
    ASSERT_TRUE(k.settles([&] { return hall->rankingPanel() && hall->rankingPanel()->isVisible(); }));
    k.expectAboveTheHome(hall->rankingPanel(), "ranking");
    // Left with its card open, the hall takes the card along.
    k.home->model().returnToMap();
    ASSERT_TRUE(k.settles([&] { return k.onStage<KingdomMapView>() != nullptr; }));
    EXPECT_FALSE(k.home->overlay()->isCovering());
  }
}

}  // namespace
