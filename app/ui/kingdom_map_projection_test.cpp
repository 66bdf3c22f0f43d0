/*
 * Checks the projection with numbers worked out by hand: scale and offset for views of several
 * shapes, then points and lengths, then the origin given to views without area.
 */
#include "app/ui/kingdom_map_projection.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// For the view of 3344 × 941 the ratios are 2 and 1; the image is then 1882 high, and half of the
// 941 in excess gives the offset -470.5.
TEST(KingdomMapProjection, FillsTheViewCentredOrFallsBackToScaleOne) {
  const struct {
    QSizeF view;
    double scale;
    QPointF offset;
  } cases[] = {
      {{1672, 941}, 1, {0, 0}},          {{836, 941}, 1, {-418, 0}},  // the height's ratio 1 beats the
                                                                      // width's 0.5
      {{3344, 941}, 2, {0, -470.5}},     {{1672, 1882}, 2, {-836, 0}}, {{0, 0}, 1, {-836, -470.5}},
      {{-1672, -941}, 1, {-1672, -941}},
  };
  for (const auto& c : cases) {
    const KingdomMapProjection projection(c.view);
    EXPECT_EQ(projection.scale(), c.scale) << c.view.width() << "×" << c.view.height();
    EXPECT_EQ(projection.offset(), c.offset) << c.view.width() << "×" << c.view.height();
    EXPECT_EQ(projection.imageSize(), QSizeF(1672, 941));
  }
  // The ratios here are NaN, infinity and -2, each replaced by 1. A NaN offset would equal
  // nothing, so only the scale is compared.
  for (const QSizeF view : {QSizeF(kNaN, kNaN), QSizeF(kInf, 941), QSizeF(-3344, -1882)}) {
    EXPECT_EQ(KingdomMapProjection(view).scale(), 1) << view.width() << "×" << view.height();
  }
}

TEST(KingdomMapProjection, PlacesImagePointsAndLengths) {
  const KingdomMapProjection projection(QSizeF(836, 941));
  // The image's centre lands on the view's: -418 + 836 = 418.
  EXPECT_EQ(projection.point(QPointF(836, 470.5)), QPointF(418, 470.5));
  // The ratio 2 beats 1000 / 941, so (1882 - 1000) / 2 = 441 is cut at the top.
  EXPECT_EQ(KingdomMapProjection(QSizeF(3344, 1000)).point(QPointF(334, 649)), QPointF(668, 1298 - 441));
  EXPECT_EQ(KingdomMapProjection(QSizeF(3344, 1000)).length(46), 92);
}

TEST(KingdomMapProjection, AViewWithoutAreaPutsMarkersAtItsOrigin) {
  const QPointF anchor(430, 860);
  EXPECT_EQ(KingdomMapProjection(QSizeF(0, 0)).pointOrOrigin(anchor), QPointF(0, 0));
  // One positive side gives a usable scale, 800 / 1672, yet still no area to place a marker in.
  EXPECT_EQ(KingdomMapProjection(QSizeF(800, 0)).pointOrOrigin(anchor), QPointF(0, 0));
  EXPECT_EQ(KingdomMapProjection(QSizeF(0, 600)).pointOrOrigin(anchor), QPointF(0, 0));
  const KingdomMapProjection shown(QSizeF(1672, 941));
  EXPECT_EQ(shown.pointOrOrigin(anchor), anchor);
}

}  // namespace
