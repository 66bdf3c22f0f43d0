/*
 * Supplies the shop's stock and the gold value of each rarity. The order of the stock is a rule,
 * because autoShop takes the first entry that is wanted and affordable: the potion goes before the
 * incense.
 */
#include <algorithm>

#include "rules/core/loc.h"
#include "rules/progression/economy.h"

namespace Economy {

QList<ShopItem> shop() {
  return {
      ShopItem{QStringLiteral("potion_energie"), Loc::string("shop.potion_energie.name", "Potion d'Énergie"),
               QStringLiteral("🧪"), 30, Loc::string("shop.potion_energie.blurb", "+25 Énergie"),
               [](const Tovik& t) { return t.stats.energy < 30; },
               [](const Tovik& t) {
                 Tovik after = t;
                 // Energy 29 becomes 54, which ends the want for a potion; 10 becomes 35.
                 after.stats.energy = std::min<qint64>(t.stats.energy + 25, 100);
                 return after;
               }},
      ShopItem{QStringLiteral("encens"), Loc::string("shop.encens.name", "Encens d'Apaisement"),
               QStringLiteral("🕯️"), 40, Loc::string("shop.encens.blurb", "-20 Chaos"),
               [](const Tovik& t) { return t.stats.chaos > 65; },
               [](const Tovik& t) {
                 Tovik after = t;
                 // Chaos 66 becomes 46, back under the threshold of 65.
                 after.stats.chaos = std::max<qint64>(t.stats.chaos - 20, 0);
                 return after;
               }},
  };
}

qint64 recycleValue(Rarity rarity) {
  switch (rarity) {
    case Rarity::common:
      return 5;
    case Rarity::rare:
      return 15;
    case Rarity::epic:
      return 40;
    case Rarity::legendary:
      return 100;
  }
  // Reached only by a value outside the enumerators.
  return 0;
}

}  // namespace Economy
