/*
 * Checks the placement functions against numbers worked out for a 1000 by 800 view, plus one view
 * too narrow for its margins. The cases go from the fixed zone frames through a member's starting
 * point to the final spread positions, so a failure in an early test usually explains the later
 * ones.
 */
#include "kingdom/taskmap/kingdom_task_map_placement.h"

#include <gtest/gtest.h>

namespace {

const QSizeF kSize(1000, 800);

KingdomTaskProfile member(const char* id, const char* zoneID) {
  KingdomTaskProfile profile;
  profile.id = QString::fromUtf8(id);
  profile.name = profile.id;
  profile.zoneID = QString::fromUtf8(zoneID);
  return profile;
}

// The tolerance absorbs the rounding of fractions multiplied by the view's size.
void expectNear(const QPointF& actual, const QPointF& expected, const std::string& what) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

// Comparing two opposite corners covers position and size together.
void expectNear(const QRectF& actual, const QRectF& expected, const std::string& what) {
  expectNear(actual.topLeft(), expected.topLeft(), what);
  expectNear(actual.bottomRight(), expected.bottomRight(), what);
}

TEST(KingdomTaskMapPlacement, ZoneFramesAndTheirExclusions) {
  const struct {
    KingdomTaskZone zone;
    QRectF frame;
    QRectF exclusion;
  } cases[] = {
      {KingdomTaskZone::home, {90, 72, 270, 240}, {44, 26, 362, 332}},
      {KingdomTaskZone::errands, {350, 80, 230, 184}, {304, 34, 322, 276}},
      {KingdomTaskZone::admin, {630, 96, 260, 240}, {584, 50, 352, 332}},
      {KingdomTaskZone::routine, {80, 400, 270, 224}, {34, 354, 362, 316}},
      {KingdomTaskZone::focus, {630, 432, 290, 216}, {584, 386, 382, 308}},
      {KingdomTaskZone::board, {410, 304, 200, 160}, {364, 258, 292, 252}},
  };
  // Each exclusion is its frame grown by 46 on every side: for home, 90 - 46 = 44 and 270 + 92 =
  // 362.
  const QList<QRectF> exclusions = KingdomTaskMapPlacement::zoneButtonExclusionRects(kSize);
  ASSERT_EQ(exclusions.size(), 6);
  for (const auto& c : cases) {
    const std::string what = toString(c.zone).toStdString();
    expectNear(KingdomTaskMapPlacement::zoneFrame(c.zone, kSize), c.frame, what);
    // Indexing by the enumerator's number requires the rectangles to come in zone order.
    expectNear(exclusions[int(c.zone)], c.exclusion, what);
  }
}

TEST(KingdomTaskMapPlacement, MembersStartNearTheirZoneAndArePushedOffTheButtons) {
  const struct {
    const char* zoneID;
    int index;
    QPointF start;
    QPointF alone;  // where a lone member of that start stands
  } cases[] = {
      {"home", 0, {198, 270}, {43, 270}},
      {"home", 1, {242, 274}, {43, 274}},
      {"errands", 0, {408, 214}, {408, 511}},
      {"board", 0, {478, 430}, {478, 511}},
      {"Board", 0, {478, 430}, {478, 511}},
      {"board", 6, {478, 430}, {478, 511}},
  };
  // The lone positions lie one point past an exclusion: home's begins at x 44, giving 43, and the
  // board's ends at y 510, giving 511. "Board" is an unknown id and stands as the board, and index
  // 6 wraps to slot 0.
  for (const auto& c : cases) {
    const std::string what = std::string(c.zoneID) + " " + std::to_string(c.index);
    const KingdomTaskProfile profile = member("m", c.zoneID);
    expectNear(KingdomTaskMapPlacement::personPoint(profile, c.index, kSize), c.start, what);
    // A lone member is first in its list and so gets slot 0; the other indexes have no matching
    // lone position.
    if (c.index == 0) {
      expectNear(KingdomTaskMapPlacement::spacedProfilePoints({profile}, kSize).value("m"), c.alone, what);
    }
  }
}

TEST(KingdomTaskMapPlacement, MembersOfOneZoneAreSpreadAndTheFirstOfASharedIdStands) {
  const QList<KingdomTaskProfile> profiles = {member("a", "focus"), member("b", "focus"), member("c", "focus"),
                                              member("a", "home")};
  const QHash<QString, QPointF> points = KingdomTaskMapPlacement::spacedProfilePoints(profiles, kSize);
  ASSERT_EQ(points.size(), 3);
  for (const QPointF& p : points) {
    EXPECT_TRUE(KingdomTaskMapPlacement::bounds(kSize).contains(p));
    for (const QRectF& rect : KingdomTaskMapPlacement::zoneButtonExclusionRects(kSize)) {
      // QRectF::contains counts the edges as inside, so the right and bottom ones are trimmed
      // slightly to accept a point that rests on them.
      EXPECT_FALSE(rect.adjusted(0, 0, -1e-9, -1e-9).contains(p)) << p.x() << "," << p.y();
    }
  }
  // "a" is the focus member, not the home one: it stands right of the home
  // zone's exclusion.
  EXPECT_GT(points.value("a").x(), 406);
}

TEST(KingdomTaskMapPlacement, ANarrowViewPinsEveryoneToTheMargin) {
  const QSizeF narrow(80, 600);
  const QList<KingdomTaskProfile> profiles = {member("a", "home"), member("b", "focus"), member("c", "admin")};
  // The starting point is held at 80 - 42 = 38. The bounds, however, begin at 42 with zero width,
  // so the final points all land on 42.
  EXPECT_EQ(KingdomTaskMapPlacement::personPoint(profiles[1], 1, narrow).x(), 38);
  for (const QPointF& p : KingdomTaskMapPlacement::spacedProfilePoints(profiles, narrow)) EXPECT_EQ(p.x(), 42);
}

TEST(KingdomTaskMapPlacement, PanelsCentreByTheirZone) {
  // 0.62 of 1000 and 0.58 of 800; an unknown zone uses the board's 0.50.
  expectNear(KingdomTaskMapPlacement::panelCenter("focus", kSize), {620, 464}, "focus");
  expectNear(KingdomTaskMapPlacement::panelCenter("home", kSize), {360, 464}, "home");
  expectNear(KingdomTaskMapPlacement::panelCenter("nowhere", kSize), {500, 464}, "unknown");
}

}  // namespace
