#pragma once
// Each realm's accent colour, for the sidebar's rows, the realm panel's
// header, the calendar surface and the buildings' badges and labels.

#include "app/ui/color_pair.h"
#include "kingdom/core/kingdom_realm_id.h"

namespace KingdomSpotLayout {

// Resolved while painting, so it follows the appearance; deadlines burns in
// the theme's ember.
ColorPair accent(KingdomRealmID realm);

}  // namespace KingdomSpotLayout
