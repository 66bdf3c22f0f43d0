#pragma once
// How an activity kind shows on the map: its label (brand names as they
// stand, the others in the current language), its symbol and its tint.

#include <QString>

#include "app/ui/color_pair.h"
#include "kingdom/actors/kingdom_map_activity_kind.h"

namespace KingdomMapActivityKinds {

QString label(KingdomMapActivityKind kind);
QString icon(KingdomMapActivityKind kind);
ColorPair tint(KingdomMapActivityKind kind);

}  // namespace KingdomMapActivityKinds
