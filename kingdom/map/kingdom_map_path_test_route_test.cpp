#include "kingdom/map/kingdom_map_path_test_route.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using R = KingdomRealmID;
using A = KingdomMapPointArray;

TEST(KingdomMapPathTestRoute, TheTwentyFiveWalks) {
  const struct {
    R from, to;
    A array;
    bool reversed;
    qint64 count;
    QPointF first, last;
  } cases[] = {
      {R::family, R::tickets, A::familyToLinear, false, 16, {387, 634}, {1282, 524}},
      {R::family, R::personal, A::familyToCalendar, false, 16, {373, 625}, {378, 263}},
      {R::family, R::factions, A::familyToGuild, false, 13, {375, 634}, {839, 201}},
      {R::family, R::deadlines, A::familyToDeadlines, false, 16, {376, 650}, {1275, 236}},
      {R::personal, R::family, A::familyToCalendar, true, 16, {378, 263}, {373, 625}},
      {R::personal, R::tickets, A::calendarToLinear, false, 19, {381, 299}, {1283, 523}},
      {R::personal, R::factions, A::calendarToGuild, false, 15, {401, 300}, {839, 199}},
      {R::personal, R::deadlines, A::calendarToDeadlines, false, 19, {385, 290}, {1283, 226}},
      {R::factions, R::family, A::familyToGuild, true, 13, {839, 201}, {375, 634}},
      {R::factions, R::personal, A::calendarToGuild, true, 15, {839, 199}, {401, 300}},
      {R::factions, R::tickets, A::guildToLinear, false, 19, {832, 230}, {1278, 506}},
      {R::factions, R::deadlines, A::guildToDeadlines, false, 17, {820, 234}, {1265, 236}},
      {R::tickets, R::family, A::familyToLinear, true, 16, {1282, 524}, {387, 634}},
      {R::tickets, R::personal, A::linearToCalendar, false, 17, {1289, 565}, {376, 268}},
      {R::tickets, R::factions, A::guildToLinear, true, 19, {1278, 506}, {832, 230}},
      {R::tickets, R::deadlines, A::linearToDeadlines, false, 20, {1274, 558}, {1275, 232}},
      {R::deadlines, R::family, A::familyToDeadlines, true, 16, {1275, 236}, {376, 650}},
      {R::deadlines, R::personal, A::calendarToDeadlines, true, 19, {1283, 226}, {385, 290}},
      {R::deadlines, R::factions, A::guildToDeadlines, true, 17, {1265, 236}, {820, 234}},
      {R::deadlines, R::tickets, A::linearToDeadlines, true, 20, {1275, 232}, {1274, 558}},
      {R::reminders, R::family, A::remindersToFamily, false, 11, {825, 835}, {340, 647}},
      {R::reminders, R::personal, A::remindersToCalendar, false, 17, {835, 837}, {375, 267}},
      {R::reminders, R::factions, A::remindersToGuild, false, 15, {816, 835}, {837, 233}},
      {R::reminders, R::tickets, A::remindersToLinear, false, 15, {825, 831}, {1297, 509}},
      {R::reminders, R::deadlines, A::remindersToDeadlines, false, 19, {823, 850}, {1272, 225}},
  };
  const QList<KingdomMapPathTestRoute>& all = KingdomMapPathTestRoute::allCases();
  ASSERT_EQ(all.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const KingdomMapPathTestRoute& walk = all.at(qsizetype(i));
    const std::string what = (toString(c.from) + u'→' + toString(c.to)).toStdString();
    EXPECT_EQ(walk, (KingdomMapPathTestRoute{c.from, c.to, c.array, c.reversed})) << what;
    const QList<QPointF> points = walk.route();
    ASSERT_EQ(points.size(), c.count) << what;
    EXPECT_EQ(points.first(), c.first) << what;
    EXPECT_EQ(points.last(), c.last) << what;
    EXPECT_EQ(KingdomMapPathTestRoute::route(c.from, c.to), points) << what;
  }
}

TEST(KingdomMapPathTestRoute, NoWalkToTheSameRealmOrIntoReminders) {
  EXPECT_EQ(KingdomMapPathTestRoute::route(R::family, R::family), std::nullopt);
  for (R from : allCases<R>()) {
    EXPECT_EQ(KingdomMapPathTestRoute::route(from, from), std::nullopt) << toString(from).toStdString();
    EXPECT_EQ(KingdomMapPathTestRoute::route(from, R::reminders), std::nullopt)
        << toString(from).toStdString();
  }
}

TEST(KingdomMapPathTestRoute, ReversedWalksRetraceTheStoredPath) {
  QList<QPointF> back = kingdomMapPoints(A::familyToCalendar);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(KingdomMapPathTestRoute::route(R::personal, R::family), back);
  EXPECT_EQ(kingdomMapPoints(A::familyToCalendar).first(), QPointF(373, 625));  // the table is left as stored

  // Tickets to personal has its own path, not personal to tickets backwards.
  QList<QPointF> calendarToLinearBack = kingdomMapPoints(A::calendarToLinear);
  std::reverse(calendarToLinearBack.begin(), calendarToLinearBack.end());
  EXPECT_EQ(KingdomMapPathTestRoute::route(R::tickets, R::personal), kingdomMapPoints(A::linearToCalendar));
  EXPECT_NE(KingdomMapPathTestRoute::route(R::tickets, R::personal), calendarToLinearBack);
}

}  // namespace
