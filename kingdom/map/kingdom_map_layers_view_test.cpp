#include "kingdom/map/kingdom_map_layers_view.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include "app/ui/animation_tick.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

using E = WorldBoss::ScourgeEffect;

struct Fixture {
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  KingdomMapLayersView view{tick, [] { return 100.0; }};

  Fixture() {
    view.resize(320, 180);
    view.setProgressiveBuildings(true);
    view.setAnimated(true);
  }
  QImage frame(double t) {
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    view.paintLayers(painter, t);
    return canvas;
  }
};

// A map with something in every still layer: the ground under a cloudy sky,
// the buildings at their third stage with a statue, the badges, and the
// Scourge's vignette unless told otherwise (the top layer is then no picture
// of its own).
void fill(KingdomMapLayersView& view, bool scourge = true) {
  view.setAnimated(false);
  view.setLevel(12);
  view.setWeather(WeatherService::Now{QString(), 10, 3});
  if (scourge) view.setScourge(1, {E::vignette});
  KingdomMapViewModel::Decoration statue;
  statue.item.spriteName = QStringLiteral("cosmetic_deco_statue");
  statue.center = QPointF(200, 120);
  view.setDecorations({statue});
  view.setSpots({{KingdomRealmID::factions, 3, 1}, {KingdomRealmID::tickets, 2, 0}},
                KingdomRealmID::factions);
}

// What the view shows on screen now.
QImage onScreen(QWidget& view) {
  return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The same map drawn at once by another view, at `size`.
QImage drawnAtOnce(const QSize& size, bool scourge = true) {
  Fixture other;
  fill(other.view, scourge);
  other.view.resize(size);
  return other.frame(100).convertToFormat(QImage::Format_RGB32);
}

class KingdomMapLayersViewOnScreen : public ::testing::TestWithParam<bool> {};

TEST_P(KingdomMapLayersViewOnScreen, TheStillLayersComeFromThePoolAndShowTheSameMap) {
  const bool scourge = GetParam();
  Fixture f;
  fill(f.view, scourge);
  const auto notBase = [&](const QImage& shown) {
    const QRgb base = Theme::color(Theme::base, &f.view).rgb();
    int others = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) others += shown.pixel(x, y) != base;
    return others;
  };
  f.view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.view));
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.view.stillPicturesReady(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(onScreen(f.view), drawnAtOnce(f.view.size(), scourge));

  // Resized, the view shows the last map stretched until the pictures of the
  // new size are ready, never a blank window; then the map of that size.
  f.view.resize(400, 225);
  f.view.repaint();
  EXPECT_FALSE(f.view.stillPicturesReady());
  const QImage early = onScreen(f.view);
  ASSERT_EQ(early.size(), QSize(400, 225));
  EXPECT_GT(notBase(early), early.width() * early.height() * 9 / 10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.view.stillPicturesReady(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(onScreen(f.view), drawnAtOnce(f.view.size(), scourge));
}

// With the Scourge's sky, and without it (the shade and the badges then drawn
// straight over the map).
INSTANTIATE_TEST_SUITE_P(KingdomMapLayersView, KingdomMapLayersViewOnScreen, ::testing::Bool());

TEST(KingdomMapLayersView, APictureMadeOfTheViewShowsTheWholeMapAtOnce) {
  // As the screens' swipe and the tour's camera take it, before any paint.
  Fixture f;
  fill(f.view);
  EXPECT_EQ(f.view.grab().toImage().convertToFormat(QImage::Format_RGB32), drawnAtOnce(f.view.size()));
}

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

TEST(KingdomMapLayersView, StartsStillWhenTheDesktopAsksForLessMotion) {
  DesktopMotion::overrideForTesting(false);
  AnimationTick tick;
  KingdomMapLayersView view(tick);
  view.setWeather(WeatherService::Now{QString(), 10, 95});
  view.show();
  EXPECT_FALSE(view.isTicking());
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomMapLayersView, AnEvolutionPlaysOnTheTickWhateverTheAmbientMotion) {
  Fixture f;
  f.view.setAnimated(false);
  f.view.show();
  // The level the view starts with stands at rest.
  f.view.setLevel(1);
  EXPECT_FALSE(f.view.buildings().isEvolving());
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

TEST(KingdomMapLayersView, ANewViewShowsItsFirstLevelAtRest) {
  Fixture f;
  f.view.setLevel(25);
  EXPECT_FALSE(f.view.buildings().isEvolving());
  for (const auto& sprite : f.view.buildings().sprites())
    EXPECT_EQ(sprite.displayedStage, KingdomBuildingStage::level5);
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

TEST(KingdomMapLayersView, TheHoverCardShowsTheGuildsBossOverTheGuildHallOnly) {
  Fixture f;
  f.view.resize(1672, 941);
  f.view.setSpots({{KingdomRealmID::factions, 1, 0}, {KingdomRealmID::tickets, 2, 0}},
                  KingdomRealmID::factions);
  GuildBoard::Season season;
  season.boss.hp = 100;
  season.boss.hpLeft = 40;
  f.view.setGuildSeason(season);
  f.view.setLanguage(QStringLiteral("en"));
  f.view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.view));
  EXPECT_FALSE(f.view.hoverLabel());
  QTest::mouseMove(&f.view, QPoint(800, 200));
  ASSERT_TRUE(f.view.hoverLabel());
  EXPECT_EQ(f.view.hoverLabel()->hotspot.spot.id, KingdomRealmID::factions);
  EXPECT_TRUE(f.view.hoverLabel()->showsBoss());
  EXPECT_EQ(f.view.hoverLabel()->language, QStringLiteral("en"));
  QTest::mouseMove(&f.view, QPoint(1300, 500));
  ASSERT_TRUE(f.view.hoverLabel());
  EXPECT_EQ(f.view.hoverLabel()->hotspot.spot.id, KingdomRealmID::tickets);
  EXPECT_FALSE(f.view.hoverLabel()->guildSeason);
  QTest::mouseMove(&f.view, QPoint(50, 50));
  EXPECT_FALSE(f.view.hoverLabel());
}

TEST(KingdomMapLayersView, DecorationsStandOverTheBuildingsAndUnderTheScourgesSky) {
  Fixture f;
  f.view.setAnimated(false);
  KingdomMapViewModel::Decoration statue;
  statue.item.spriteName = QStringLiteral("cosmetic_deco_statue");
  // In the corner, where the Scourge's vignette is darkest.
  const double side = KingdomMapViewModel::kDecorationSize;
  statue.center = QPointF(side / 2, side / 2);
  f.view.setDecorations({statue});
  const int pixels = int(side);
  QImage alone(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  alone.fill(Qt::transparent);
  {
    QPainter p(&alone);
    PixelSprite::paint(p, QRectF(0, 0, side, side), std::optional<QString>(statue.item.spriteName), QString());
  }
  std::optional<QPoint> at;
  for (int y = 0; y < alone.height() && !at; ++y)
    for (int x = 0; x < alone.width() && !at; ++x)
      if (qAlpha(alone.pixel(x, y)) == 255 && qGray(alone.pixel(x, y)) > 60) at = QPoint(x, y);
  ASSERT_TRUE(at) << "the statue's art";
  const QColor bright = f.frame(1).pixelColor(*at);
  f.view.setScourge(4, {E::vignette});
  const QColor dark = f.frame(1).pixelColor(*at);
  EXPECT_LT(dark.valueF(), bright.valueF() * 0.9) << "the sky's vignette darkens the statue";
  // Without rage only the light shade lies over it.
  EXPECT_NEAR(bright.redF(), alone.pixelColor(*at).redF() * 0.92, 0.02);
}

}  // namespace
