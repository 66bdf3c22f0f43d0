/*
 * Runs the map view with time driven by hand and preferences kept in memory, and checks what
 * reaches its widgets: stacking, visibility, tint and repaints. Fixture supplies what the view
 * depends on and records the tour callbacks; a test then sets inputs, shows the view and inspects
 * its children. The tour card's fade moves on when a test raises nowMs and calls tick.advance().
 * The stacking checks run no event loop in between, so new inputs have to reach the widgets within
 * the call.
 */
#include "kingdom/map/kingdom_map_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "app/testing/paint_counter.h"
#include "app/ui/animation_tick.h"
#include "kingdom/map/kingdom_map_layers_view.h"
#include "kingdom/map/tour/kingdom_tour_overlay.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/preferences/memory_preferences.h"

namespace {

// Members are built in this order and destroyed in reverse. The view comes last because it is
// given the tick, the scheduler and the preferences, and its callback writes to told: all of them
// must exist before it and outlive it.
struct Fixture {
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  MemoryPreferences preferences;
  QList<bool> told;
  KingdomMapView view{tick, scheduler, preferences, callbacks()};

  KingdomMapView::Callbacks callbacks() {
    KingdomMapView::Callbacks c;
    c.onTourActiveChanged = [this](bool active) { told.append(active); };
    return c;
  }
  Fixture() {
    DesktopMotion::overrideForTesting(true);
    view.resize(1280, 720);
  }
  // The override is static and would outlast the fixture, carrying one test's motion setting into
  // the next.
  ~Fixture() { DesktopMotion::overrideForTesting(std::nullopt); }
};

// Half of the boss's points are left, so its marker shows whatever the expedition flag says.
KingdomMapViewModel::Inputs withGuildBoss(bool expedition) {
  KingdomMapViewModel::Inputs inputs;
  GuildBoard::Season season;
  season.boss.hp = 100;
  season.boss.hpLeft = 50;
  inputs.guildSeason = season;
  inputs.expeditionRunning = expedition;
  return inputs;
}

// Position among the siblings, bottom first.
qsizetype depth(QWidget* widget) { return widget->parentWidget()->children().indexOf(widget); }

TEST(KingdomMapView, TheFirstDisplayStartsTheTourWhereAllowedAndHidesTheMapUnderItsCamera) {
  Fixture f;
  // Has to come before show(), since the first display is what starts the tour.
  f.view.setAutoStartTour(true);
  f.view.show();
  EXPECT_EQ(f.view.model().tourIndex(), 0);
  EXPECT_EQ(f.told, QList<bool>{true});
  EXPECT_TRUE(f.view.tourOverlay()->isVisible());
  EXPECT_FALSE(f.view.child(KingdomMapView::Layer::headsUpRow)->isVisible());

  f.view.tourOverlay()->skipButton()->click();
  // The end of the tour is told at once, while the card is still fading.
  EXPECT_EQ(f.told, (QList<bool>{true, false}));
  // The card fades out, letting the clicks through to the map meanwhile.
  EXPECT_TRUE(f.view.tourOverlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
  // Raising the time alone moves nothing; advance() makes the animation read it. A full kFadeMs
  // brings the fade to its end.
  f.nowMs += KingdomTourOverlay::kFadeMs;
  f.tick.advance();
  EXPECT_FALSE(f.view.tourOverlay()->isVisible());
  EXPECT_EQ(f.preferences.boolValue(KingdomMapViewModel::kTourSeenKey), true);
  EXPECT_TRUE(f.view.child(KingdomMapView::Layer::headsUpRow)->isVisible());

  // This fixture has preferences of its own, so the tour stays away for want of permission and not
  // because it was already seen.
  Fixture notAllowed;
  notAllowed.view.show();
  EXPECT_FALSE(notAllowed.view.model().tourShown());
  EXPECT_TRUE(notAllowed.told.isEmpty());
}

TEST(KingdomMapView, DuringAnExpeditionTheWalkersPassOverTheGuildBoss) {
  Fixture f;
  // Created without a parent. depth() reads parentWidget(), so setLiveOverlay() must have placed
  // it beside the markers before the comparisons.
  auto* live = new QWidget;
  f.view.setLiveOverlay(live);
  f.view.setInputs(withGuildBoss(false), {});
  f.view.show();
  QWidget* boss = f.view.child(KingdomMapView::Layer::guildBoss);
  ASSERT_NE(boss, nullptr);
  EXPECT_LT(depth(live), depth(boss));
  EXPECT_TRUE(f.view.child(KingdomMapView::Layer::expeditionPost)->isEnabled());

  // boss was fetched before this call and is used after it: the view has to restack the widget it
  // has, not replace it.
  f.view.setInputs(withGuildBoss(true), {});
  EXPECT_GT(depth(live), depth(boss));
  EXPECT_GT(depth(live), depth(f.view.child(KingdomMapView::Layer::expeditionPost)));
}

TEST(KingdomMapView, TheScourgeDarkensTheBuildingsAndItsSkyLiesOverTheDecorations) {
  Fixture f;
  KingdomMapViewModel::Inputs inputs;
  KingdomMapWorldState::Inputs world;
  WorldBossBoard board;
  // The highest rage of level 2, halfway to level 4, so half of each channel's loss applies: 1 -
  // 0.2 / 2 = 0.9, 1 - 0.34 / 2 = 0.83 and 1 - 0.44 / 2 = 0.78.
  board.boss.rage = 74;
  world.worldBossBoard = board;
  inputs.world = KingdomMapWorldState::derive(world);
  KingdomCosmetics::Item statue;
  statue.spriteName = QStringLiteral("cosmetic_deco_statue");
  inputs.placedDecorations = {statue};
  f.view.setInputs(inputs, {});
  f.view.show();
  const QColor tint = f.view.layersView()->buildingTint();
  // The tolerance leaves room for the rounding of components inside QColor.
  EXPECT_NEAR(tint.redF(), 0.9, 0.005);
  EXPECT_NEAR(tint.greenF(), 0.83, 0.005);
  EXPECT_NEAR(tint.blueF(), 0.78, 0.005);
  // The decorations and the shade are painted in the map's layers, between
  // the buildings and the sky, under every marker.
  EXPECT_EQ(f.view.child(KingdomMapView::Layer::decorations), f.view.layersView());
  EXPECT_EQ(f.view.child(KingdomMapView::Layer::shade), f.view.layersView());
  EXPECT_LT(depth(f.view.layersView()), depth(f.view.child(KingdomMapView::Layer::expeditionPost)));
}

TEST(KingdomMapView, TheSameInputsGivenAgainRedrawNothing) {
  // Motion off: nothing of the map moves by itself.
  Fixture f;
  // The fixture's constructor turned motion on, so this has to follow it.
  DesktopMotion::overrideForTesting(false);
  KingdomMapViewModel::Inputs inputs = withGuildBoss(false);
  inputs.spots = {{KingdomRealmID::personal, 3, 2}, {KingdomRealmID::reminders, 1, 1}};
  KingdomMapView::Extras extras;
  extras.restLevel = Capacity::Level::steady;
  f.view.setInputs(inputs, extras);
  f.view.show();
  PaintCounter counter(&f.view);
  // The map's still pictures come from the worker pool.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.view.layersView()->stillPicturesReady(); }));
  // Uses up the paints left over from the first display, which would otherwise be taken for an
  // answer to the repeated inputs.
  counter.paintsOver(5);
  // The kingdom's snapshot published again, every 25 s, with nothing new.
  f.view.setInputs(inputs, extras);
  EXPECT_EQ(counter.paintsOver(5), 0);
  // A real change has to paint. This also shows that the counter notices paints, which gives the
  // zero above its meaning.
  inputs.spots[0].count = 4;
  f.view.setInputs(inputs, extras);
  EXPECT_GT(counter.paintsOver(5), 0);
}

// No expedition runs here, so only the hover flag can move the live layer, and clearing the flag
// has to bring it back down.
TEST(KingdomMapView, AHoveredCharacterLiftsTheLiveLayerOverTheMarkersUntilLeft) {
  Fixture f;
  auto* live = new QWidget;
  f.view.setLiveOverlay(live);
  f.view.setInputs(withGuildBoss(false), {});
  QWidget* boss = f.view.child(KingdomMapView::Layer::guildBoss);
  ASSERT_NE(boss, nullptr);
  f.view.setLiveHoverRaised(true);
  EXPECT_GT(depth(live), depth(boss));
  f.view.setLiveHoverRaised(false);
  EXPECT_LT(depth(live), depth(boss));
}

}  // namespace
