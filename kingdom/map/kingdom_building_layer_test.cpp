/*
 * Drives the layer with made-up times and resolvers, so no clock is needed and the shown stages
 * don't depend on the art on disk. The tests cover places and stacking at rest, scaling to the
 * viewport, and evolutions that start, end, are skipped or are interrupted. In each test that uses
 * a layer, a first setLevel() puts the sprites at rest, and a later one with other stages starts
 * the movement.
 */
#include "kingdom/map/kingdom_building_layer.h"

#include <gtest/gtest.h>

namespace {

using S = KingdomBuildingStage;
using R = KingdomRealmID;

// Every stage has art.
KingdomBuildingLayer everyStage() {
  return KingdomBuildingLayer([](R, S stage) { return stage; });
}

// Indexes by the enum's value, which holds while allCases() lists the realms in that order. Needs
// an earlier setLevel(), as the list is empty before it. The reference is to the layer's own
// sprite, so it shows later changes too.
const KingdomBuildingLayer::Sprite& sprite(const KingdomBuildingLayer& layer, R realm) {
  return layer.sprites()[qsizetype(realm)];
}

TEST(KingdomBuildingLayer, AtLevelOneTheBuildingsStandOnTheirFirstStagePlaces) {
  KingdomBuildingLayer layer = everyStage();
  layer.setLevel(1, 0);
  const struct {
    R realm;
    QPointF centre;
    double side;
  } cases[] = {
      {R::family, {379, 462}, 562},    {R::personal, {400, 121}, 432}, {R::factions, {826, 104}, 416},
      {R::reminders, {836, 697}, 496}, {R::tickets, {1334, 477}, 496}, {R::deadlines, {1281, 171}, 448},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sprite(layer, c.realm).displayedStage, S::level1);
    // The viewport has the map art's size, so the scale is 1 and view points equal art points.
    // Family's square then starts at (379 - 281, 462 - 281) = (98, 181).
    EXPECT_EQ(sprite(layer, c.realm).square({1672, 941}),
              QRectF(c.centre - QPointF(c.side, c.side) / 2, QSizeF(c.side, c.side)))
        << toString(c.realm).toStdString();
  }
  EXPECT_FALSE(layer.isEvolving());
  // Back to front by their stacking order.
  QList<R> order;
  for (const auto& s : layer.paintOrder()) order << s.realm;
  EXPECT_EQ(order, (QList<R>{R::personal, R::factions, R::deadlines, R::family, R::tickets, R::reminders}));
}

TEST(KingdomBuildingLayer, TheSquaresFollowTheMapsAspectFill) {
  const KingdomBuildingLayer::Placement tickets = KingdomBuildingLayer::placement(R::tickets, S::level3);
  // The larger of the two side ratios wins and the surplus is cropped evenly. At 836 wide the
  // scale stays 1 and 418 points go on the left; at 3344 wide it is 2, the art is 1882 high and
  // 470.5 points go at the top. An empty side gives scale 1 around the origin.
  const struct {
    QSizeF viewport;
    double scale;
    QPointF centre;
  } cases[] = {
      {{1672, 941}, 1, {1334, 477}},
      {{836, 941}, 1, {1334 - 418, 477}},
      {{3344, 941}, 2, {2668, 954 - 470.5}},
      {{0, 941}, 1, {0, 0}},
      {{1672, 0}, 1, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomBuildingLayer::viewScale(c.viewport), c.scale);
    const QRectF square = KingdomBuildingLayer::viewSquare(tickets, c.viewport);
    EXPECT_EQ(square.center(), c.centre);
    EXPECT_EQ(square.width(), 496 * c.scale);
  }
}

TEST(KingdomBuildingLayer, CrossingAThresholdEvolvesOnlyThatRealm) {
  KingdomBuildingLayer layer = everyStage();
  layer.setLevel(1, 0);
  // The same level at a later time must not restart anything.
  layer.setLevel(1, 10);
  EXPECT_FALSE(layer.isEvolving());

  layer.setLevel(2, 1000);
  QList<R> evolving;
  for (const auto& s : layer.sprites())
    if (s.previousStage) evolving << s.realm;
  // An assertion rather than an expectation, since first() below needs a list that isn't empty.
  ASSERT_EQ(evolving.size(), 1);
  const auto& grown = sprite(layer, evolving.first());
  EXPECT_EQ(grown.previousStage, S::level1);
  EXPECT_EQ(grown.displayedStage, S::level2);
  // At its start: the new picture hidden and 10 points low, the glow and
  // the shadow at their strongest.
  EXPECT_EQ(grown.currentOpacity(), 0);
  EXPECT_EQ(grown.previousOpacity(), 1);
  EXPECT_DOUBLE_EQ(grown.glowOpacity(), 0.32);
  EXPECT_DOUBLE_EQ(grown.shadowOpacity(), 0.75);
  EXPECT_EQ(grown.rise(false), 10);

  // Eased out: past halfway at mid-time; then at rest after 0.7 s.
  layer.advance(1350);
  // 350 ms of 700 is half the time, where an ease-out is already past half the way.
  EXPECT_GT(grown.progress, 0.5);
  EXPECT_LT(grown.progress, 1);
  const QPointF from = KingdomBuildingLayer::placement(grown.realm, S::level1).centre;
  const QPointF to = KingdomBuildingLayer::placement(grown.realm, S::level2).centre;
  const QPointF now = grown.placement().centre;
  // Some realms have the same place at both stages and can't be seen gliding, hence the first
  // alternative.
  EXPECT_TRUE(from == to || (now != from && now != to)) << "the square glides";
  // Exactly 700 ms after the start, which already counts as over.
  layer.advance(1700);
  EXPECT_FALSE(layer.isEvolving());
  EXPECT_FALSE(grown.previousStage);
  EXPECT_EQ(grown.placement().centre, to);
}

TEST(KingdomBuildingLayer, AStageWithoutArtShowsTheHighestLowerOneAndPlaysNothing) {
  // Family has art for stages 1 and 3 only.
  KingdomBuildingLayer layer([](R realm, S stage) {
    if (realm != R::family) return stage;
    // Rounds down to a stage with art: an earned level2 stays on level1, and anything above level3
    // stays on level3.
    return stage >= S::level3 ? S::level3 : S::level1;
  });
  layer.setLevel(1, 0);
  for (qint64 level = 2; level <= 25; ++level) {
    layer.setLevel(level, level * 1000);
    const auto& family = sprite(layer, R::family);
    const S earned = KingdomBuildingProgression::stage(KingdomBuilding::family, level);
    EXPECT_EQ(family.displayedStage, earned >= S::level3 ? S::level3 : S::level1) << level;
    // An outgoing picture may appear only on the step from level1 to level3, the one change this
    // resolver allows.
    if (family.previousStage) {
      EXPECT_EQ(family.displayedStage, S::level3) << level;
    }
    // Ends the evolution before the next level comes 300 ms later, so a previousStage seen in the
    // next round was set in that round.
    layer.advance(level * 1000 + 700);
  }
}

TEST(KingdomBuildingLayer, ReducedMotionDropsOnlyTheRise) {
  KingdomBuildingLayer layer = everyStage();
  layer.setLevel(1, 0);
  // The jump to level 25 has to change the stage of every realm, or the assertion in the loop
  // stops the test.
  layer.setLevel(25, 0);
  layer.advance(200);
  for (const auto& s : layer.sprites()) {
    ASSERT_TRUE(s.previousStage);
    EXPECT_EQ(s.rise(true), 0);
    EXPECT_GT(s.rise(false), 0);
    EXPECT_GT(s.glowOpacity(), 0);
    EXPECT_LT(s.currentOpacity(), 1);
  }
}

TEST(KingdomBuildingLayer, AChangeWhileEvolvingStartsFromThePictureInFront) {
  KingdomBuildingLayer layer = everyStage();
  layer.setLevel(1, 0);
  layer.setLevel(25, 0);
  layer.advance(300);
  // Copied by value, because the next setLevel() rewrites the sprite's ends.
  const QPointF midway = sprite(layer, R::family).placement().centre;
  layer.setLevel(1, 300);
  const auto& family = sprite(layer, R::family);
  EXPECT_EQ(family.previousStage, S::level5);
  EXPECT_EQ(family.displayedStage, S::level1);
  EXPECT_EQ(family.progress, 0);
  // At progress 0 the sprite stands on its new `from`, so turning back midway causes no jump in
  // position.
  EXPECT_EQ(family.placement().centre, midway);
}

}  // namespace
