/*
 * Pins down the walks between realms against a table written out by hand. The first test compares
 * each walk's entry, point count and end points, and looks the walk up again by its pair of
 * realms. The others cover the pairs without a walk and check that a backwards walk leaves the
 * stored path as it was.
 */
#include "kingdom/map/kingdom_map_path_test_route.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using RealmID = KingdomRealmID;
using A = KingdomMapPointArray;

// The rows stand in the same order as KingdomMapPathTestRoute::allCases(), since both lists are
// compared index by index. Moving a walk there means moving its row here.
TEST(KingdomMapPathTestRoute, TheTwentyFiveWalks) {
  const struct {
    RealmID from, to;
    A array;
    bool reversed;
    // Count and end points are those of the walk as walked, so a reversed row swaps the ends of
    // its path: personal to family starts at (378, 263), where familyToCalendar stops.
    qint64 count;
    QPointF first, last;
  } cases[] = {
      {RealmID::family, RealmID::tickets, A::familyToLinear, false, 16, {387, 634}, {1282, 524}},
      {RealmID::family, RealmID::personal, A::familyToCalendar, false, 16, {373, 625}, {378, 263}},
      {RealmID::family, RealmID::factions, A::familyToGuild, false, 13, {375, 634}, {839, 201}},
      {RealmID::family, RealmID::deadlines, A::familyToDeadlines, false, 16, {376, 650}, {1275, 236}},
      {RealmID::personal, RealmID::family, A::familyToCalendar, true, 16, {378, 263}, {373, 625}},
      {RealmID::personal, RealmID::tickets, A::calendarToLinear, false, 19, {381, 299}, {1283, 523}},
      {RealmID::personal, RealmID::factions, A::calendarToGuild, false, 15, {401, 300}, {839, 199}},
      {RealmID::personal, RealmID::deadlines, A::calendarToDeadlines, false, 19, {385, 290}, {1283, 226}},
      {RealmID::factions, RealmID::family, A::familyToGuild, true, 13, {839, 201}, {375, 634}},
      {RealmID::factions, RealmID::personal, A::calendarToGuild, true, 15, {839, 199}, {401, 300}},
      {RealmID::factions, RealmID::tickets, A::guildToLinear, false, 19, {832, 230}, {1278, 506}},
      {RealmID::factions, RealmID::deadlines, A::guildToDeadlines, false, 17, {820, 234}, {1265, 236}},
      {RealmID::tickets, RealmID::family, A::familyToLinear, true, 16, {1282, 524}, {387, 634}},
      {RealmID::tickets, RealmID::personal, A::linearToCalendar, false, 17, {1289, 565}, {376, 268}},
      {RealmID::tickets, RealmID::factions, A::guildToLinear, true, 19, {1278, 506}, {832, 230}},
      {RealmID::tickets, RealmID::deadlines, A::linearToDeadlines, false, 20, {1274, 558}, {1275, 232}},
      {RealmID::deadlines, RealmID::family, A::familyToDeadlines, true, 16, {1275, 236}, {376, 650}},
      {RealmID::deadlines, RealmID::personal, A::calendarToDeadlines, true, 19, {1283, 226}, {385, 290}},
      {RealmID::deadlines, RealmID::factions, A::guildToDeadlines, true, 17, {1265, 236}, {820, 234}},
      {RealmID::deadlines, RealmID::tickets, A::linearToDeadlines, true, 20, {1275, 232}, {1274, 558}},
      {RealmID::reminders, RealmID::family, A::remindersToFamily, false, 11, {825, 835}, {340, 647}},
      {RealmID::reminders, RealmID::personal, A::remindersToCalendar, false, 17, {835, 837}, {375, 267}},
      {RealmID::reminders, RealmID::factions, A::remindersToGuild, false, 15, {816, 835}, {837, 233}},
      {RealmID::reminders, RealmID::tickets, A::remindersToLinear, false, 15, {825, 831}, {1297, 509}},
      {RealmID::reminders, RealmID::deadlines, A::remindersToDeadlines, false, 19, {823, 850}, {1272, 225}},
  };
  const QList<KingdomMapPathTestRoute>& all = KingdomMapPathTestRoute::allCases();
  // Must stop the test on a mismatch: the loop below reads the walks with at(i), which needs every
  // index of the table to exist in the list.
  ASSERT_EQ(all.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const KingdomMapPathTestRoute& walk = all.at(qsizetype(i));
    const std::string what = (toString(c.from) + u'→' + toString(c.to)).toStdString();
    EXPECT_EQ(walk, (KingdomMapPathTestRoute{c.from, c.to, c.array, c.reversed})) << what;
    const QList<QPointF> points = walk.route();
    // Stops here too, because first() and last() need a list that isn't empty. The middle points
    // are not compared with numbers, just their count.
    ASSERT_EQ(points.size(), c.count) << what;
    EXPECT_EQ(points.first(), c.first) << what;
    EXPECT_EQ(points.last(), c.last) << what;
    // The lookup by realms must give the same points as the entry itself. An empty optional never
    // equals a list, so a missing walk fails here.
    EXPECT_EQ(KingdomMapPathTestRoute::route(c.from, c.to), points) << what;
  }
}

// Reminders can be left but not entered, and staying put is no walk. Both come back as an empty
// optional rather than an empty list, so a caller can tell that there is no path.
TEST(KingdomMapPathTestRoute, NoWalkToTheSameRealmOrIntoReminders) {
  EXPECT_EQ(KingdomMapPathTestRoute::route(RealmID::family, RealmID::family), std::nullopt);
  for (RealmID from : allCases<RealmID>()) {
    EXPECT_EQ(KingdomMapPathTestRoute::route(from, from), std::nullopt) << toString(from).toStdString();
    EXPECT_EQ(KingdomMapPathTestRoute::route(from, RealmID::reminders), std::nullopt)
        << toString(from).toStdString();
  }
}

// Compares a backwards walk with the stored path reversed by hand, then checks a pair of realms
// whose two directions have separate paths.
TEST(KingdomMapPathTestRoute, ReversedWalksRetraceTheStoredPath) {
  QList<QPointF> back = kingdomMapPoints(A::familyToCalendar);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(KingdomMapPathTestRoute::route(RealmID::personal, RealmID::family), back);
  EXPECT_EQ(kingdomMapPoints(A::familyToCalendar).first(), QPointF(373, 625));  // the table is left as stored

  // Tickets to personal has its own path, not personal to tickets backwards.
  QList<QPointF> calendarToLinearBack = kingdomMapPoints(A::calendarToLinear);
  std::reverse(calendarToLinearBack.begin(), calendarToLinearBack.end());
  EXPECT_EQ(KingdomMapPathTestRoute::route(RealmID::tickets, RealmID::personal),
            kingdomMapPoints(A::linearToCalendar));
  // The two differ in length already: calendarToLinear has 19 points, linearToCalendar 17. This
  // fails if the entry for tickets to personal is ever turned into a reversed calendarToLinear.
  EXPECT_NE(KingdomMapPathTestRoute::route(RealmID::tickets, RealmID::personal), calendarToLinearBack);
}

}  // namespace
