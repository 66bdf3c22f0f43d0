/*
 * Checks each realm's accent by resolving it for both appearances.
 */
#include "kingdom/map/kingdom_spot_layout.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"

namespace {

TEST(KingdomSpotLayout, EachRealmsAccentInBothAppearances) {
  const struct {
    KingdomRealmID realm;
    // Dark comes first here, the reverse of the order in which accent() writes its pairs.
    quint32 dark, light;
  } cases[] = {
      {KingdomRealmID::family, 0xF0A05F, 0xC46C3D},   {KingdomRealmID::personal, 0x75D18B, 0x2F7D58},
      {KingdomRealmID::factions, 0x85A7FF, 0x375AA8}, {KingdomRealmID::reminders, 0xC69DFF, 0x8A58B6},
      {KingdomRealmID::tickets, 0xA99FCE, 0x56484A},
  };
  for (const auto& c : cases) {
    const ColorPair accent = KingdomSpotLayout::accent(c.realm);
    EXPECT_EQ(accent.resolve(Appearance::dark), colorFromHex(c.dark)) << toString(c.realm).toStdString();
    EXPECT_EQ(accent.resolve(Appearance::light), colorFromHex(c.light)) << toString(c.realm).toStdString();
  }
  // Compared with the theme's own pair, not with hex values, so a retuned ember does not break the
  // test.
  EXPECT_EQ(KingdomSpotLayout::accent(KingdomRealmID::deadlines), Theme::ember);
}

}  // namespace
