/*
 * Checks the boss's rage overlay by its pictures and by its pure functions. Most cases build an
 * overlay, paint it whole at a chosen time into a transparent image, and compare two such images
 * byte for byte or pixel for pixel. The opacities, the glow, the wrap and the ash flakes are also
 * called directly, where numbers can be compared.
 */
#include "kingdom/map/kingdom_scourge_overlay.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

using E = WorldBoss::ScourgeEffect;
using L = KingdomScourgeOverlay::Layer;

// The canvas is cleared first because a new QImage holds undefined pixels, which would make equal
// overlays compare unequal. The viewport is rounded to whole pixels.
QImage painted(const KingdomScourgeOverlay& overlay, double t) {
  QImage canvas(overlay.viewportSize.toSize(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  overlay.paint(painter, t);
  return canvas;
}

TEST(KingdomScourgeOverlay, TheGroundDarkensWithTheRage) {
  // Levels below 1 give nothing, and 7 gives what 4 gives, so both ends of the scale are pinned.
  const struct {
    qint64 level;
    double picture, flat;
  } cases[] = {{-1, 0, 0},    {0, 0, 0},      {1, 0.3, 0.1}, {2, 0.55, 0.2},
               {3, 0.8, 0.3}, {4, 0.95, 0.4}, {7, 0.95, 0.4}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(KingdomScourgeOverlay::groundOpacity(c.level), c.picture) << c.level;
    EXPECT_DOUBLE_EQ(KingdomScourgeOverlay::flatColourOpacity(c.level), c.flat) << c.level;
  }
  const QImage none = painted({L::ground, 0, {}, {64, 36}, false}, 0);
  // In a premultiplied format a fully transparent pixel is four zero bytes, so all zeros means
  // nothing was drawn.
  EXPECT_TRUE(
      std::all_of(none.constBits(), none.constBits() + none.sizeInBytes(), [](uchar b) { return b == 0; }));
  EXPECT_EQ(painted({L::ground, 7, {}, {64, 36}, false}, 0), painted({L::ground, 4, {}, {64, 36}, false}, 0));
  EXPECT_NE(painted({L::ground, 2, {}, {64, 36}, false}, 0), painted({L::ground, 4, {}, {64, 36}, false}, 0));
}

TEST(KingdomScourgeOverlay, OnlyTheSkysOwnEffectsDraw) {
  const QImage blank = painted({L::sky, 4, {}, {120, 80}, true}, 0);
  // These four effects are in force but have no part in the sky layer, so the result must equal
  // the sky with an empty list.
  EXPECT_EQ(painted({L::sky,
                     4,
                     {E::marketEmbers, E::buildingSmoke, E::darkenedWindows, E::bridgeCrack},
                     {120, 80},
                     true},
                    5),
            blank);
  EXPECT_NE(painted({L::sky, 4, {E::vignette}, {120, 80}, true}, 5), blank);
  // The ground layer draws no sky.
  EXPECT_EQ(painted({L::ground, 0, {E::vignette, E::ashfall}, {120, 80}, true}, 5), blank);
}

TEST(KingdomScourgeOverlay, AStillSkyShowsOneFrame) {
  const QList<E> sky{E::horizonGlow, E::ashfall};
  EXPECT_EQ(KingdomScourgeOverlay::horizonGlowOpacity(false, 3), 0.34);
  EXPECT_DOUBLE_EQ(KingdomScourgeOverlay::horizonGlowOpacity(true, 0), 0.35);
  EXPECT_NEAR(KingdomScourgeOverlay::horizonGlowOpacity(true, 0.8), 0.44, 1e-12);
  const KingdomScourgeOverlay still{L::sky, 3, sky, {200, 120}, false};
  // Without animation the time passed in has no influence, so seconds 1 and 500 give one picture.
  EXPECT_EQ(painted(still, 1), painted(still, 500));
  // The still ash is the moving ash's frame at 12.34 s.
  EXPECT_EQ(painted({L::sky, 3, {E::ashfall}, {200, 120}, false}, 1),
            painted({L::sky, 3, {E::ashfall}, {200, 120}, true}, KingdomScourgeOverlay::kStillAshTime));
  EXPECT_FALSE(still.moves());
  EXPECT_TRUE((KingdomScourgeOverlay{L::sky, 3, sky, {200, 120}, true}.moves()));
}

TEST(KingdomScourgeOverlay, AshLeavingOnTheLeftComesBackOnTheRight) {
  // The wrap adds the width plus 12 points on either side: at width 300, −12.5 becomes −12.5 + 324
  // = 311.5.
  const double w = 300;
  const struct {
    double x, wrapped;
  } cases[] = {{-12.5, -12.5 + 324}, {-100, 224}, {-(w + 23), 1}, {-12, -12}, {0, 0}, {250, 250}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(KingdomScourgeOverlay::wrapAshX(c.x, w), c.wrapped) << c.x;

  int flakes = 0, big = 0;
  // At an arbitrary late time each flake must still lie in the wrapped band: left from −12 to
  // below 324, top from −12 to below 212.
  KingdomScourgeOverlay::ashFlakes({w, 200}, 1234.5, [&](const KingdomScourgeOverlay::Flake& flake) {
    ++flakes;
    if (flake.square.width() >= 5) ++big;
    EXPECT_GE(flake.square.left(), -12);
    EXPECT_LT(flake.square.left(), w + 24);
    EXPECT_GE(flake.square.top(), -12);
    EXPECT_LT(flake.square.top(), 200 + 12);
  });
  EXPECT_EQ(flakes, 110);
  EXPECT_EQ(big, 7);
}

TEST(KingdomScourgeOverlay, RepeatedOrReorderedEffectsDrawTheSameButCompareUnequal) {
  const KingdomScourgeOverlay a{L::sky, 2, {E::vignette, E::ashfall}, {160, 90}, false};
  const KingdomScourgeOverlay b{L::sky, 2, {E::ashfall, E::vignette, E::ashfall}, {160, 90}, false};
  // Drawing asks only whether the list contains an effect, so order and repeats vanish in the
  // picture, while equality still sees them.
  EXPECT_EQ(painted(a, 0), painted(b, 0));
  EXPECT_NE(a, b);
  EXPECT_EQ(a, (KingdomScourgeOverlay{L::sky, 2, {E::vignette, E::ashfall}, {160, 90}, false}));
  EXPECT_NE(a, (KingdomScourgeOverlay{L::sky, 2, {E::vignette, E::ashfall}, {160, 90}, true}));
  // Both sizes round to a canvas 160 pixels wide, yet the overlays differ, because equality takes
  // the sizes unrounded.
  EXPECT_NE(a, (KingdomScourgeOverlay{L::sky, 2, {E::vignette, E::ashfall}, {160.0000001, 90}, false}));
}

}  // namespace
