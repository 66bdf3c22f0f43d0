#include "kingdom/map/kingdom_map_actor_route_planner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kingdom/map/kingdom_map_route_table.h"

namespace {

using R = KingdomRealmID;

KingdomMapSignal signalFrom(R origin, R destination) {
  KingdomMapSignal signal;
  signal.id = QStringLiteral("map-signal|test");
  signal.actorKey = QStringLiteral("me");
  signal.origin = origin;
  signal.destination = destination;
  return signal;
}

TEST(KingdomMapActorRoutePlanner, AlreadyThereStandsOnTheRealmsAnchor) {
  const struct {
    R realm;
    QPointF anchor;
  } cases[] = {
      {R::family, {334, 649}},    {R::personal, {368, 254}}, {R::factions, {839, 201}},
      {R::reminders, {803, 753}}, {R::tickets, {1287, 499}}, {R::deadlines, {1275, 236}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomMapActorRoutePlanner::routePoints(c.realm, signalFrom(R::tickets, c.realm)),
              QList<QPointF>{c.anchor})
        << toString(c.realm).toStdString();
  }
}

TEST(KingdomMapActorRoutePlanner, WalksFromWhereTheActorStandsElseTheSignalsOwnWay) {
  const struct {
    const char* what;
    R standing;
    R origin, destination;
    std::optional<QList<QPointF>> points;
  } cases[] = {
      {"the actor's own path wins", R::family, R::tickets, R::deadlines,
       kingdomMapPoints(KingdomMapPointArray::familyToDeadlines)},
      {"from reminders", R::reminders, R::family, R::tickets,
       kingdomMapPoints(KingdomMapPointArray::remindersToLinear)},
      {"backwards", R::deadlines, R::personal, R::family,
       [] {
         QList<QPointF> back = kingdomMapPoints(KingdomMapPointArray::familyToDeadlines);
         std::reverse(back.begin(), back.end());
         return back;
       }()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomMapActorRoutePlanner::routePoints(c.standing, signalFrom(c.origin, c.destination)),
              c.points)
        << c.what;
  }
  // Both lookups fail on the way into reminders, whoever plays the signal.
  for (R standing : {R::family, R::personal, R::factions, R::tickets, R::deadlines}) {
    for (R origin : allCases<R>()) {
      EXPECT_EQ(KingdomMapActorRoutePlanner::routePoints(standing, signalFrom(origin, R::reminders)),
                std::nullopt)
          << toString(standing).toStdString() << " " << toString(origin).toStdString();
    }
  }
}

}  // namespace
