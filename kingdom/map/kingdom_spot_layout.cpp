/*
 * Maps a realm to its pair of accent colours.
 */
#include "kingdom/map/kingdom_spot_layout.h"

#include "app/ui/theme.h"

namespace KingdomSpotLayout {

ColorPair accent(KingdomRealmID realm) {
  switch (realm) {
    case KingdomRealmID::family:
      // Each pair gives the light appearance's colour first, then the dark one's.
      return {0xC46C3D, 0xF0A05F};
    case KingdomRealmID::personal:
      return {0x2F7D58, 0x75D18B};
    case KingdomRealmID::factions:
      return {0x375AA8, 0x85A7FF};
    case KingdomRealmID::reminders:
      return {0x8A58B6, 0xC69DFF};
    case KingdomRealmID::tickets:
      return {0x56484A, 0xA99FCE};
    case KingdomRealmID::deadlines:
      return Theme::ember;
  }
  // Reached only by a value outside the listed realms.
  return Theme::ember;
}

}  // namespace KingdomSpotLayout
