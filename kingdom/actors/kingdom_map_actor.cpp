/*
 * Sums an actor's activity counts, giving 0 when there are none.
 */
#include "kingdom/actors/kingdom_map_actor.h"

qint64 KingdomMapActor::totalActivityCount() const {
  qint64 total = 0;
  for (const KingdomMapActivity& activity : activities) total += activity.count;
  return total;
}
