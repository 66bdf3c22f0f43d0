/*
 * Checks the tour's stops, the camera's transform and the flight times as plain calculations,
 * without a widget. The transform is judged by its effect: drawn() repeats the aspect fill,
 * applies the transform and tells where a point of the picture lands in the view. Map size and
 * expected centres are written out here, so a change of the map's geometry shows up as a failure.
 */
#include "kingdom/map/tour/kingdom_tour_camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QSizeF kMapSize{1672, 941};

// A stop with only the fields the camera reads; texts and id stay at their defaults.
KingdomTourWaypoint at(QPointF center, double zoom = 1, KingdomTourCameraMode mode = KingdomTourCameraMode::cover) {
  KingdomTourWaypoint w;
  w.center = center;
  w.zoom = zoom;
  w.mode = mode;
  return w;
}

// Where the transformed, aspect-filled map draws an image point.
QPointF drawn(const KingdomTourTransform& t, QSizeF view, QPointF image) {
  // The larger ratio covers the view, and the overflow is split evenly between both sides, which
  // makes the origin zero or negative.
  const double fill = std::max(view.width() / kMapSize.width(), view.height() / kMapSize.height());
  const QPointF origin((view.width() - kMapSize.width() * fill) / 2, (view.height() - kMapSize.height() * fill) / 2);
  const QPointF filled = origin + image * fill;
  // Scale first, offset second, the order the transform's offset is worked out for.
  return filled * t.scale + QPointF(t.offset.width(), t.offset.height());
}

// Position and id must agree, as the list is also addressed by index.
TEST(KingdomTourCamera, ThirteenStopsOpenAndCloseWithACallToActionAndOnlyTheEleventhGrows) {
  const QList<KingdomTourWaypoint> stops = KingdomTourCamera::waypoints();
  ASSERT_EQ(stops.size(), 13);
  for (qsizetype i = 0; i < stops.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stops[i].id, i);
    EXPECT_EQ(stops[i].evolves, i == 11);
    EXPECT_EQ(stops[i].cta.has_value(), i == 0 || i == 12);
    EXPECT_EQ(stops[i].mode, KingdomTourCameraMode::cover);
    EXPECT_FALSE(stops[i].title.isEmpty());
  }
  EXPECT_EQ(stops[0].cta, QStringLiteral("Commencer la visite"));
  EXPECT_EQ(stops[12].cta, QStringLiteral("Explorer mon Royaume"));
  EXPECT_EQ(stops[4].center, QPointF(1335, 560)) << "the tickets forge";
}

// 99 is no listed realm, so no hotspot matches and the fallback point comes back.
TEST(KingdomTourCamera, RealmsAimAtTheMiddleOfTheirBuildingAndAnUnknownOneAtTheContractBoard) {
  using R = KingdomRealmID;
  EXPECT_EQ(KingdomTourCamera::territoryCenter(R::family), QPointF(382.5, 637.5));
  EXPECT_EQ(KingdomTourCamera::territoryCenter(R::deadlines), QPointF(1372.5, 230));
  EXPECT_EQ(KingdomTourCamera::territoryCenter(static_cast<R>(99)), QPointF(836, 470));
}

TEST(KingdomTourCamera, TheCameraBringsTheStopToTheMiddleWithoutShowingBeyondTheMap) {
  const QList<KingdomTourWaypoint> stops = KingdomTourCamera::waypoints();
  // Half the map's size has the map's own shape: the fill is 0.5 on both axes and nothing
  // overflows.
  const QSizeF view = kMapSize / 2;

  // The first and last stops show the whole map, so their transform must equal the neutral one
  // exactly.
  for (const qsizetype i : {0, 12}) EXPECT_EQ(KingdomTourCamera::transform(stops[i], view), KingdomTourTransform{});

  const KingdomTourTransform grown = KingdomTourCamera::transform(stops[11], view);
  EXPECT_DOUBLE_EQ(grown.scale, 1.12);
  // Stop 11 aims at the middle with a little zoom, so no edge holds it back and its point lands in
  // the centre.
  const QPointF middle = drawn(grown, view, {836, 470.5});
  EXPECT_NEAR(middle.x(), view.width() / 2, 1e-9);
  EXPECT_NEAR(middle.y(), view.height() / 2, 1e-9);

  // The arena sits near the left edge: the map is held against it.
  for (const QSizeF size : {view, QSizeF(1920, 1080), QSizeF(800, 900)}) {
    // The sizes cover the map's shape, a nearly equal one and a tall one, where the height decides
    // the fill.
    const KingdomTourTransform arena = KingdomTourCamera::transform(stops[9], size);
    const QPointF topLeft = drawn(arena, size, {0, 0});
    const QPointF bottomRight = drawn(arena, size, {kMapSize.width(), kMapSize.height()});
    // The map's corners must lie on or outside the view's; the tiny margin absorbs rounding.
    EXPECT_LE(topLeft.x(), 1e-9);
    EXPECT_LE(topLeft.y(), 1e-9);
    EXPECT_GE(bottomRight.x(), size.width() - 1e-9);
    EXPECT_GE(bottomRight.y(), size.height() - 1e-9);
  }

  // The whole map fits a wide view, centred between two bands.
  const QSizeF wide(2000, 500);
  // The height decides the fit: 500 / 941 makes the map about 888 wide, which leaves some 556 on
  // either side.
  const KingdomTourTransform contained =
      KingdomTourCamera::transform(at({836, 470.5}, 1, KingdomTourCameraMode::contain), wide);
  const QPointF left = drawn(contained, wide, {0, 0});
  const QPointF right = drawn(contained, wide, {kMapSize.width(), kMapSize.height()});
  EXPECT_NEAR(left.y(), 0, 1e-9);
  EXPECT_NEAR(right.y(), 500, 1e-9);
  EXPECT_GT(left.x(), 0);
  EXPECT_NEAR(left.x(), wide.width() - right.x(), 1e-9);

  // One side of zero or less is enough to make the transform neutral.
  for (const QSizeF empty : {QSizeF(0, 0), QSizeF(0, 600), QSizeF(800, -1)}) {
    EXPECT_EQ(KingdomTourCamera::transform(stops[9], empty), KingdomTourTransform{});
  }
  EXPECT_EQ(KingdomTourCamera::transform(std::nullopt, view), KingdomTourTransform{});
}

// The two ends of the range come first: no distance, then the full diagonal. The real stops 9 and
// 10 lie about 0.38 of the diagonal apart, hence 1.51 s.
TEST(KingdomTourCamera, FlightsLastLongerTheFartherTheyGo) {
  EXPECT_DOUBLE_EQ(KingdomTourCamera::flightDuration(at({400, 300}), at({400, 300})), 1.2);
  EXPECT_DOUBLE_EQ(KingdomTourCamera::flightDuration(at({0, 0}), at({1672, 941})), 2.0);
  const QList<KingdomTourWaypoint> stops = KingdomTourCamera::waypoints();
  EXPECT_NEAR(KingdomTourCamera::flightDuration(stops[0], stops[1]), 1.40, 0.005);
  EXPECT_NEAR(KingdomTourCamera::flightDuration(stops[9], stops[10]), 1.51, 0.005);
}

}  // namespace
