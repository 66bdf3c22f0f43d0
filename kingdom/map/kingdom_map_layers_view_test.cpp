#include "kingdom/map/kingdom_map_layers_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>

#include "app/ui/animation_tick.h"

namespace {

using E = WorldBoss::ScourgeEffect;

struct Fixture {
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  KingdomMapLayersView view{tick, [] { return 100.0; }};

  Fixture() {
    view.resize(320, 180);
    view.setProgressiveBuildings(true);
  }
  QImage frame(double t) {
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    view.paintLayers(painter, t);
    return canvas;
  }
};

TEST(KingdomMapLayersView, FollowsTheTickOnlyWhileSomethingMovesOnScreen) {
  Fixture f;
  f.view.setWeather(WeatherService::Now{QString(), 10, 61});
  EXPECT_FALSE(f.view.isTicking()) << "not shown yet";
  f.view.show();
  EXPECT_TRUE(f.view.isTicking());
  f.view.setAnimated(false);
  EXPECT_FALSE(f.view.isTicking());
  EXPECT_EQ(f.tick.subscriberCount(), 0);

  // The Scourge's ash moves only while ambient motion is on.
  f.view.setWeather(std::nullopt);
  f.view.setScourge(2, {E::vignette, E::ashfall});
  EXPECT_FALSE(f.view.isTicking());
  f.view.setAnimated(true);
  EXPECT_TRUE(f.view.isTicking());
  f.view.hide();
  EXPECT_FALSE(f.view.isTicking());
}

TEST(KingdomMapLayersView, AnEvolutionPlaysOnTheTickWhateverTheAmbientMotion) {
  Fixture f;
  f.view.setAnimated(false);
  f.view.show();
  EXPECT_FALSE(f.view.isTicking());
  f.view.setLevel(2);
  EXPECT_TRUE(f.view.buildings().isEvolving());
  EXPECT_TRUE(f.view.isTicking());
  f.nowMs = 350;
  f.tick.advance();
  EXPECT_TRUE(f.view.isTicking());
  f.nowMs = 700;
  f.tick.advance();
  EXPECT_FALSE(f.view.buildings().isEvolving());
  EXPECT_FALSE(f.view.isTicking());
}

TEST(KingdomMapLayersView, StillLayersAreDrawnOnceUntilTheirInputsChange) {
  Fixture f;
  f.view.setAnimated(false);
  f.view.setWeather(WeatherService::Now{QString(), 10, 61});
  f.view.setScourge(3, {E::vignette, E::horizonGlow, E::ashfall});
  const QImage first = f.frame(1);
  // Still: the same picture at any time.
  EXPECT_EQ(f.frame(50), first);
  f.view.setScourge(4, {E::vignette, E::horizonGlow, E::ashfall});
  EXPECT_NE(f.frame(50), first);
}

}  // namespace
