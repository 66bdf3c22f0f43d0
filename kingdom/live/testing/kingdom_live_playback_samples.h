#pragma once
// Characters and map signals for the playback's tests.

#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/actors/kingdom_map_signal.h"

namespace PlaybackSamples {

inline KingdomMapActor character(const QString& id, KingdomRealmID home = KingdomRealmID::family,
                                 bool currentUser = false,
                                 std::optional<QString> sprite = std::nullopt) {
  KingdomMapActor actor;
  actor.id = id;
  actor.displayName = id;
  actor.homeRealm = home;
  actor.isCurrentUser = currentUser;
  actor.signalKeys = {id};
  actor.spriteAssetName = std::move(sprite);
  return actor;
}

// Made on a Sunday, so no weekday bonus reorders the queue; the message
// repeats the identifier.
inline KingdomMapSignal signalOf(const QString& id, const QString& actorKey, KingdomRealmID origin,
                                 KingdomRealmID destination) {
  KingdomMapSignal signal;
  signal.id = id;
  signal.actorKey = actorKey;
  signal.origin = origin;
  signal.destination = destination;
  signal.message = QStringLiteral("message ") + id;
  signal.priority = 10;
  signal.createdAt = QDateTime(QDate(2026, 12, 13), QTime(9, 0), Qt::UTC);
  return signal;
}

}  // namespace PlaybackSamples
