/*
 * Checks the spreading of sprites through the points it returns and the number of passes it ran.
 * Small cases stop after one or two passes, so that a single push can be compared with numbers
 * worked out by hand; others run to the end. The last case uses a crowd and asks only for
 * repeatability, order and bounds.
 */
#include "kingdom/map/kingdom_sprite_spacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Placements = QList<KingdomSpritePlacement>;

// The live map's idle actors: x 134…1538, y 113…847.
const QRectF kLiveMap(134, 113, 1404, 734);

double distance(QPointF a, QPointF b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

// Where the first coincident pair in id order parts to.
QPointF firstPairDirection() {
  // 32 is 31 · (0 + 1) + (1 − 0), the multiplier for the first two places in id order; the angle
  // repeats the constant in the implementation and must change with it.
  const double theta = 32 * 2.399963;
  return {std::cos(theta), std::sin(theta)};
}

TEST(KingdomSpriteSpacing, NothingToSpaceGivesTheInputBackUnclamped) {
  // The two points lie outside the map and 1 apart, so a stray clamp or push would show at once.
  const KingdomSpritePlacement outside{QStringLiteral("a"), {-50, 2000}};
  const KingdomSpritePlacement near{QStringLiteral("b"), {-50, 2001}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    Placements placements;
    double distance;
    QRectF rect;
  } cases[] = {
      {"no placement", {}, 46, kLiveMap},
      {"one placement", {outside}, 46, kLiveMap},
      {"distance 0", {outside, near}, 0, kLiveMap},
      {"negative distance", {outside, near}, -46, kLiveMap},
      {"NaN distance", {outside, near}, nan, kLiveMap},
      {"null rectangle", {outside, near}, 46, QRectF()},
      {"no width", {outside, near}, 46, QRectF(36, 36, 0, 300)},
      {"no height", {outside, near}, 46, QRectF(36, 36, 300, 0)},
  };
  for (const auto& c : cases) {
    const KingdomSpriteSpacing::Spread spread =
        KingdomSpriteSpacing::spread(c.placements, c.distance, c.rect);
    // Placements compare coordinate by coordinate and exactly, so even a tiny shift fails.
    EXPECT_EQ(spread.placements, c.placements) << c.what;
    EXPECT_EQ(spread.passes, 0) << c.what;
  }
}

TEST(KingdomSpriteSpacing, FarApartPlacementsAreOnlyClampedInOnePass) {
  const Placements placements{{QStringLiteral("b"), {-40, 500}},
                              {QStringLiteral("a"), {2000, 20}},
                              {QStringLiteral("c"), {700, 400}}};
  const KingdomSpriteSpacing::Spread spread = KingdomSpriteSpacing::spread(placements, 46, kLiveMap);
  // One pass runs, finds no pair closer than 46 and ends the loop.
  EXPECT_EQ(spread.passes, 1);
  EXPECT_EQ(spread.placements, (Placements{{QStringLiteral("b"), {134, 500}},
                                           {QStringLiteral("a"), {1538, 113}},
                                           {QStringLiteral("c"), {700, 400}}}));
}

TEST(KingdomSpriteSpacing, CoincidentSpritesPartAlongTheirPairsAngle) {
  const QPointF start(500, 400);
  const QPointF u = firstPairDirection();
  // Input order b, a: a goes first in id order and steps back along u.
  const Placements placements{{QStringLiteral("b"), start}, {QStringLiteral("a"), start}};

  const Placements pass1 = KingdomSpriteSpacing::spread(placements, 46, kLiveMap, 1).placements;
  ASSERT_EQ(pass1.size(), 2);
  EXPECT_EQ(pass1[0].id, QStringLiteral("b"));
  // The direction counts as one unit long, so the overlap is 46 − 1 = 45 and each sprite takes
  // half, 22.5.
  EXPECT_NEAR(pass1[1].point.x(), start.x() - u.x() * 22.5, 1e-9);
  EXPECT_NEAR(pass1[1].point.y(), start.y() - u.y() * 22.5, 1e-9);
  EXPECT_NEAR(pass1[0].point.x(), start.x() + u.x() * 22.5, 1e-9);
  EXPECT_NEAR(pass1[0].point.y(), start.y() + u.y() * 22.5, 1e-9);
  // The sprites really started 0 apart, so after the first pass they stand at 45, still 1 short.
  EXPECT_NEAR(distance(pass1[0].point, pass1[1].point), 45, 1e-9);

  const Placements pass2 = KingdomSpriteSpacing::spread(placements, 46, kLiveMap, 2).placements;
  // The second pass has a real direction to follow and closes the last 1 with 0.5 on each side.
  EXPECT_NEAR(distance(pass2[0].point, pass2[1].point), 46, 1e-9);
  // Equal and opposite pushes, with no edge near enough to clamp them, keep the midpoint where the
  // pair began.
  EXPECT_NEAR((pass2[0].point.x() + pass2[1].point.x()) / 2, start.x(), 1e-9);
  EXPECT_NEAR((pass2[0].point.y() + pass2[1].point.y()) / 2, start.y(), 1e-9);

  const Placements settled = KingdomSpriteSpacing::resolve(placements, 46, kLiveMap);
  EXPECT_NEAR(distance(settled[0].point, settled[1].point), 46, 1e-9);
  EXPECT_NEAR(settled[1].point.x(), pass2[1].point.x(), 1e-9);
}

TEST(KingdomSpriteSpacing, IdsOrderThePushesInputOrderBreaksTies) {
  const QPointF start(800, 500);
  const QPointF u = firstPairDirection();
  const QString composed = QStringLiteral("ren\u00E9e");
  const QString decomposed = QStringLiteral("rene\u0301e");
  const struct {
    // Whether the first input steps back along u, which happens when it also comes first in id
    // order.
    const char* what;
    QString first, second;
    bool firstStepsBack;
  } cases[] = {
      {"ids in order", QStringLiteral("a"), QStringLiteral("b"), true},
      {"ids against input order", QStringLiteral("b"), QStringLiteral("a"), false},
      {"equal ids", QStringLiteral("same"), QStringLiteral("same"), true},
      {"canonically equal ids", composed, decomposed, true},
      {"code points above the basic plane", QStringLiteral("\U0001F600"), QStringLiteral("\uFF5E"), false},
  };
  for (const auto& c : cases) {
    // Stopping after one pass leaves each sprite exactly one 22.5 step from the start.
    const Placements out =
        KingdomSpriteSpacing::spread({{c.first, start}, {c.second, start}}, 46, kLiveMap, 1).placements;
    const double sign = c.firstStepsBack ? -1 : 1;
    EXPECT_EQ(out[0].id, c.first) << c.what;
    EXPECT_NEAR(out[0].point.x(), start.x() + sign * u.x() * 22.5, 1e-9) << c.what;
    EXPECT_NEAR(out[0].point.y(), start.y() + sign * u.y() * 22.5, 1e-9) << c.what;
  }
}

TEST(KingdomSpriteSpacing, ARectangleTooSmallRunsEveryPass) {
  const Placements placements{{QStringLiteral("a"), {5, 5}}, {QStringLiteral("b"), {6, 5}}};
  const KingdomSpriteSpacing::Spread spread =
      KingdomSpriteSpacing::spread(placements, 46, QRectF(0, 0, 10, 10));
  // The farthest two points of a 10 by 10 square are about 14.1 apart, never 46, so every pass
  // still finds a pair to push and only the limit ends the loop.
  EXPECT_EQ(spread.passes, KingdomSpriteSpacing::kMaxPasses);
  for (const KingdomSpritePlacement& placement : spread.placements) {
    EXPECT_TRUE(QRectF(0, 0, 10, 10).contains(placement.point)) << placement.id.toStdString();
  }
  EXPECT_EQ(spread.placements, KingdomSpriteSpacing::resolve(placements, 46, QRectF(0, 0, 10, 10)));
}

TEST(KingdomSpriteSpacing, TheSameInputGivesTheSameOutput) {
  Placements crowd;
  // The columns repeat every 6 and the heights every 4, so 60 actors share 12 points, five on
  // each. 37 has no common factor with 60, so every id occurs once, out of input order.
  for (int i = 0; i < 60; ++i) {
    // Piled on the six realms' spots, several on the very same point.
    crowd.append(
        {QStringLiteral("actor-%1").arg((i * 37) % 60), QPointF(300 + (i % 6) * 180, 250 + (i % 4) * 9)});
  }
  const Placements once = KingdomSpriteSpacing::resolve(crowd, 46, kLiveMap);
  const Placements twice = KingdomSpriteSpacing::resolve(crowd, 46, kLiveMap);
  ASSERT_EQ(once.size(), crowd.size());
  for (qsizetype i = 0; i < once.size(); ++i) {
    EXPECT_EQ(once[i].id, crowd[i].id);
    EXPECT_EQ(once[i].point.x(), twice[i].point.x());
    EXPECT_EQ(once[i].point.y(), twice[i].point.y());
    EXPECT_TRUE(kLiveMap.contains(once[i].point));
  }
  // Guards against a resolve that passes the checks above by moving nothing.
  EXPECT_NE(once, crowd);
}

}  // namespace
