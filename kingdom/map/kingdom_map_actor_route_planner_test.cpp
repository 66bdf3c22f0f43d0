#include "kingdom/map/kingdom_map_actor_route_planner.h"

#include <gtest/gtest.h>

#include "kingdom/map/kingdom_map_path_test_route.h"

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
  const auto fixed = [](R from, R to) { return KingdomMapPathTestRoute::route(from, to); };
  const struct {
    const char* what;
    R standing;
    R origin, destination;
    std::optional<QList<QPointF>> points;
  } cases[] = {
      {"the actor's own path wins", R::family, R::tickets, R::deadlines,
       kingdomMapPoints(KingdomMapPointArray::familyToDeadlines)},
      {"from reminders", R::reminders, R::family, R::tickets, fixed(R::reminders, R::tickets)},
      {"towards reminders", R::family, R::tickets, R::reminders, std::nullopt},
      {"towards reminders from its origin", R::tickets, R::tickets, R::reminders, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomMapActorRoutePlanner::routePoints(c.standing, signalFrom(c.origin, c.destination)),
              c.points)
        << c.what;
  }
}

}  // namespace
