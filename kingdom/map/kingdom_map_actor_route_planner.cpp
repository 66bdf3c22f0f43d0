#include "kingdom/map/kingdom_map_actor_route_planner.h"

#include "kingdom/map/kingdom_map_path_test_route.h"

namespace KingdomMapActorRoutePlanner {

std::optional<QList<QPointF>> routePoints(KingdomRealmID from, const KingdomMapSignal& signal) {
  if (signal.destination == from) return QList<QPointF>{kingdomRealmAnchor(from)};
  if (auto walk = KingdomMapPathTestRoute::route(from, signal.destination); walk && !walk->isEmpty())
    return walk;
  if (signal.origin != from) {
    if (auto walk = KingdomMapPathTestRoute::route(signal.origin, signal.destination);
        walk && !walk->isEmpty())
      return walk;
  }
  return std::nullopt;
}

}  // namespace KingdomMapActorRoutePlanner
