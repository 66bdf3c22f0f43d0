#pragma once
// A realm with how many items it holds, and how many of those are the user's own.

#include <QtGlobal>

#include "kingdom/core/kingdom_realm_id.h"

struct KingdomRealmSpot {
  KingdomRealmID id = KingdomRealmID::family;
  qint64 count = 0;
  qint64 personalCount = 0;  // by the realm's own rule

  bool operator==(const KingdomRealmSpot&) const = default;
};
