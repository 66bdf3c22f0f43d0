#pragma once
// Which points an actor walks to play a map signal.

#include <QList>
#include <QPointF>
#include <optional>

#include "kingdom/actors/kingdom_map_signal.h"
#include "kingdom/core/kingdom_realm_id.h"

namespace KingdomMapActorRoutePlanner {

// Already in the signal's destination: that realm's anchor, one point.
// Otherwise the fixed walk from where the actor stands, else the signal's own
// walk from its origin; nothing when neither exists (any walk into
// reminders).
std::optional<QList<QPointF>> routePoints(KingdomRealmID from, const KingdomMapSignal& signal);

}  // namespace KingdomMapActorRoutePlanner
