#pragma once
// A speech bubble an actor shows on the map.

#include <QString>

#include "kingdom/actors/kingdom_map_activity_kind.h"

struct KingdomMapActorSpeech {
  QString id;
  QString text;
  KingdomMapActivityKind kind = KingdomMapActivityKind::calendar;  // the source that speaks

  bool operator==(const KingdomMapActorSpeech&) const = default;
};
