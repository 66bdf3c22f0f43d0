/*
 * Checks the layout against literal map points, each the sum of an anchor and an offset, so moving
 * either in the tables means updating these numbers. Indexes past the end and below zero are
 * included to hold the wrapping in place.
 */
#include "rules/kingdom/kingdom_live_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(KingdomLiveLayout, TicketPeopleStandAroundTheirColumnsBuilding) {
  EXPECT_EQ(KingdomLiveLayout::ticketBuildingPosition(QStringLiteral("review")), QPointF(1404, 659));
  EXPECT_EQ(KingdomLiveLayout::ticketBuildingPosition(QStringLiteral("Review")), QPointF(1304, 612));
  EXPECT_EQ(KingdomLiveLayout::ticketBuildingPosition(QString()), QPointF(1304, 612));
  // For index 0 at "backlog", x is 1120 - 30 = 1090 and y is 649 - 36 + 38 = 651.
  const struct {
    int index;
    const char* column;
    QPointF point;
  } cases[] = {
      {0, "backlog", {1090, 651}},
      {7, "review", {1438, 659}},   // the second offset again
      {4, "active", {1271, 626}},
      {6, "active", {1241, 651}},   // where index 0 stands
      {5, "done", {1515, 760}},
      {3, "elsewhere", {1354, 665}},
      {-1, "backlog", {1130, 731}},  // counted back from the end of the table
  };
  for (const auto& c : cases) {
    // The same point is expected for each total, which must have no effect.
    for (const int total : {1, 3, 40}) {
      EXPECT_EQ(KingdomLiveLayout::linearPersonPosition(c.index, total, QString::fromUtf8(c.column)), c.point)
          << c.index << " " << c.column << " of " << total;
    }
  }
}

TEST(KingdomLiveLayout, RealmSlotsAndHouseholdProfilesStartOverPastTheirTables) {
  EXPECT_EQ(KingdomLiveLayout::realmPoint(KingdomRealm::tickets, 4), QPointF(1269, 477));
  // Slot 7 of five wraps to 2, so the point is (334 - 28, 649 + 18).
  EXPECT_EQ(KingdomLiveLayout::realmPoint(KingdomRealm::family, 7), QPointF(306, 667));
  // Slot 5 wraps to 0, whose offset is zero, leaving the anchor itself.
  EXPECT_EQ(KingdomLiveLayout::realmPoint(KingdomRealm::deadlines, 5), QPointF(1275, 236));
  EXPECT_EQ(KingdomLiveLayout::realmPoint(KingdomRealm::personal, 1), QPointF(396, 272));
  EXPECT_EQ(KingdomLiveLayout::familyProfilePosition(0), QPointF(234, 621));
  EXPECT_EQ(KingdomLiveLayout::familyProfilePosition(1), QPointF(334, 583));
  EXPECT_EQ(KingdomLiveLayout::familyProfilePosition(4), QPointF(234, 621));
  EXPECT_EQ(KingdomLiveLayout::familyProfilePosition(6), QPointF(434, 630));
}

}  // namespace
