/*
 * Checks the pose arithmetic directly, without any widget or clock, by passing in seconds and
 * comparing the results with values worked out by hand. The recurring set-up is a 3000-second run,
 * whose laps last 150 seconds, in a 1000×700 view with a sprite of 84. Interpolated positions are
 * compared within a tolerance, while poses that involve no rounding are compared exactly.
 */
#include "social/expeditions/expedition_vigil.h"

#include <gtest/gtest.h>

namespace {

using Dir = PixelSpriteWalkDirection;

void expectNear(QPointF actual, QPointF expected, const char* what) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

// Needed beside `==`, which compares doubles exactly and would fail on rounding in position or
// scale.
void expectPose(const VigilPose& actual, const VigilPose& expected, const char* what) {
  expectNear(actual.position, expected.position, what);
  EXPECT_EQ(actual.direction, expected.direction) << what;
  EXPECT_EQ(actual.walking, expected.walking) << what;
  EXPECT_NEAR(actual.scale, expected.scale, 1e-12) << what;
}

}  // namespace

TEST(ExpeditionVigil, LapsAreCountedInTwentiethsOfTheRun) {
  // The pair 149.9 and 150 straddles the first lap's end; the others cover times outside the run
  // and totals that are not positive.
  const struct {
    double elapsed;
    double total;
    int laps;
  } cases[] = {{3000, 3000, 20}, {149.9, 3000, 0}, {150, 3000, 1}, {-1, 3000, 0},
               {9000, 3000, 20}, {10, 0, 0},       {10, -5, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ExpeditionVigil::completedLaps(c.elapsed, c.total), c.laps) << c.elapsed << " of " << c.total;
}

TEST(ExpeditionVigil, TheLapStretchesPastThePanelWithoutLeavingTheView) {
  // At width 1000 the half-width is 0.344 + 0.06 = 0.404. At 700 the panel share 344 / 700 is
  // capped at 0.45, and the view then limits the half-width to 0.5 − 0.06 = 0.44.
  const struct {
    QSizeF viewport;
    double left;
    double right;
  } cases[] = {{{1000, 700}, 0.096, 0.904}, {{700, 700}, 0.06, 0.94}};
  for (const auto& c : cases) {
    const double e = std::min(ExpeditionVigil::kPanelHalfWidth / c.viewport.width(), 0.45);
    // Half of an 84 sprite over the shorter side, the same margin `pose` works out.
    const double s = 42 / std::min(c.viewport.width(), c.viewport.height());
    const auto v = ExpeditionVigil::constrainedFocusVertices(e, s);
    expectNear(v[0], {0.5, 0.34}, "top");
    expectNear(v[1], {c.right, 0.5}, "right");
    expectNear(v[2], {0.5, 0.67}, "bottom");
    expectNear(v[3], {c.left, 0.5}, "left");
  }
}

TEST(ExpeditionVigil, EachSideBeginsWithAPauseFacingTheNextLeg) {
  const auto v = ExpeditionVigil::constrainedFocusVertices(0.344, 0.06);
  // A fraction of 0.05 is 0.2 of the first side, inside the 0.32 pause: still on the corner,
  // already facing right. With no progress there is no rounding, so `==` holds.
  EXPECT_EQ(ExpeditionVigil::lapPose(0.05, v), (VigilPose{{0.5, 0.34}, Dir::right, false, 1}));
  const VigilPose moving = ExpeditionVigil::lapPose(0.1, v);
  // A tenth of a lap is 0.4 of a side, less the pause, over the 0.68 left for walking.
  const double p = (0.4 - 0.32) / 0.68;
  expectNear(moving.position, {0.5 + p * 0.404, 0.34 + p * 0.16}, "a tenth of a lap");
  EXPECT_TRUE(moving.walking);
  EXPECT_EQ(ExpeditionVigil::lapPose(0.3, v).direction, Dir::left);   // right -> bottom, mostly sideways
  EXPECT_EQ(ExpeditionVigil::lapPose(0.9, v).direction, Dir::right);  // left -> top
  // The cap inside `lapPose` stops about 6e-10 short of the corner, within the 1e-9 allowed.
  expectNear(ExpeditionVigil::lapPose(1.0, v).position, v[0], "the lap's end is its start");
}

TEST(ExpeditionVigil, TheLastLapWalksDownToTheRestingSpot) {
  const QSizeF viewport(1000, 700);
  // Fifteen seconds into the last lap, half of its 30-second walk down.
  const VigilPose leaving = ExpeditionVigil::pose(19 * 150 + 15, 3000, viewport, 84);
  expectNear(leaving.position, {0.5, 0.34 + 0.5 * 0.4}, "half way down");
  EXPECT_EQ(leaving.direction, Dir::down);
  EXPECT_TRUE(leaving.walking);
  // Second 2990 is past the walk's end at 2880; a total of 0 gives the same resting pose.
  EXPECT_EQ(ExpeditionVigil::pose(2990, 3000, viewport, 84), (VigilPose{{0.5, 0.74}, Dir::up, false, 1}));
  EXPECT_EQ(ExpeditionVigil::pose(10, 0, viewport, 84), (VigilPose{{0.5, 0.74}, Dir::up, false, 1}));
  // A sprite too big for a small view is kept inside it.
  EXPECT_NEAR(ExpeditionVigil::pose(3000, 3000, {200, 200}, 100).position.y(), 0.74, 1e-9);
  // The margin is 50 / 120, about 0.417, so the resting height of 0.74 is pulled up to about
  // 0.583. In the square view above, the margin of 0.25 allows 0.75 and changes nothing.
  EXPECT_NEAR(ExpeditionVigil::pose(3000, 3000, {200, 120}, 100).position.y(), 1 - 50.0 / 120, 1e-9);
}

TEST(ExpeditionVigil, FacingFollowsTheLargerAxisTiesGoingSideways) {
  // The last case moves 0.0009 on each axis, too little to count, so the fallback decides; as a
  // tie it would otherwise go sideways.
  const struct {
    QPointF to;
    Dir facing;
  } cases[] = {{{0.5, 0.6}, Dir::down},    {{0.5, 0.4}, Dir::up},    {{0.6, 0.5}, Dir::right},
               {{0.4, 0.5}, Dir::left},    {{0.6, 0.6}, Dir::right}, {{0.4, 0.4}, Dir::left},
               {{0.5009, 0.4991}, Dir::up}};
  for (const auto& c : cases)
    EXPECT_EQ(ExpeditionVigil::direction({0.5, 0.5}, c.to, Dir::up), c.facing) << c.to.x() << "," << c.to.y();
}

TEST(ExpeditionVigil, PointsAlongAPathStayOnIt) {
  // Segments of 0.3 and 0.1: half the total of 0.4 is 0.2, still on the first one, whereas half
  // the points would be the corner.
  const QList<QPointF> path{{0, 0}, {0.3, 0}, {0.3, 0.1}};
  expectNear(ExpeditionVigil::pointOn(path, 1.5), {0.3, 0.1}, "past the end");
  expectNear(ExpeditionVigil::pointOn(path, -1), {0, 0}, "before the start");
  expectNear(ExpeditionVigil::pointOn(path, 0.5), {0.2, 0}, "half the length");
  expectNear(ExpeditionVigil::pointOn({{0.2, 0.2}}, 0.5), {0.2, 0.2}, "a single point");
  expectNear(ExpeditionVigil::pointOn({}, 0.5), {0, 0}, "no point");
}

TEST(ExpeditionVigil, TheWalkHomeHaltsTwiceAfterARetreat) {
  // Five seconds falls in the first halt, from 4 to 6.
  const VigilPose halted = ExpeditionVigil::returnPose(5, true);
  expectNear(halted.position, ExpeditionVigil::pointOn(ExpeditionVigil::retreatPath(), 1.0 / 3), "a third");
  EXPECT_FALSE(halted.walking);
  EXPECT_EQ(halted.direction, Dir::up);
  EXPECT_NEAR(halted.scale, 1 - 0.25 / 3, 1e-12);

  // Times on a boundary belong to the phase that begins there: 4 halts, 6 walks again, and 10 ends
  // the victory walk. A time before the retreat counts as walking.
  const struct {
    double t;
    bool retreat;
    bool walking;
  } cases[] = {{-1, true, true}, {3.9, true, true}, {4, true, false},   {6, true, true},   {11, true, false},
               {13, true, true}, {0, false, true},  {9.9, false, true}, {10, false, false}};
  for (const auto& c : cases)
    EXPECT_EQ(ExpeditionVigil::returnPose(c.t, c.retreat).walking, c.walking) << c.t << " " << c.retreat;

  // Progress 1 shrinks the character to 1 − 0.25 = 0.75, and waiting longer changes nothing.
  expectPose(ExpeditionVigil::returnPose(14, true), {{0.56, 0.42}, Dir::up, false, 0.75},
             "home after a retreat");
  expectPose(ExpeditionVigil::returnPose(3600, false), {{0.64, 0.42}, Dir::up, false, 0.75},
             "long after a victory");
}
