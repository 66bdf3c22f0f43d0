#pragma once
// One live change in a source, played on the map by one actor walking from
// the realm it came from to the realm it concerns. Identified by `id`.

#include <QDateTime>
#include <QString>
#include <optional>

#include "kingdom/core/kingdom_realm_id.h"

struct KingdomMapSignal {
  QString id;        // the live feed's begin with "map-signal|"
  QString actorKey;  // played by the first actor whose signal keys hold it
  KingdomRealmID origin = KingdomRealmID::family;
  KingdomRealmID destination = KingdomRealmID::family;
  QString message;
  qint64 priority = 0;  // larger first
  QDateTime createdAt;
  std::optional<QDateTime> holdUntil;  // meetings hold their walk until then

  bool operator==(const KingdomMapSignal&) const = default;
};
