/*
 * Checks quest gold, recycling by hand and in bulk, and the shop against hand-computed results.
 * The characters are built in memory with makeLoot, whose template id defaults to the item id. The
 * curse cases instead name templates from the real loot catalogue, so they depend on those entries
 * staying cursed.
 */
#include "rules/progression/economy.h"

#include <gtest/gtest.h>

#include "rules/progression/progression_test_support.h"

namespace {

QStringList itemIds(const QList<LootItem>& items) {
  QStringList ids;
  for (const LootItem& item : items) ids.append(item.id);
  return ids;
}

TEST(Economy, GoldForAQuest) {
  const struct {
    qint64 xp;
    qint64 tier;
    bool boss;
    double mult;
    qint64 gold;
  } cases[] = {
      {52, 3, false, 1.0, 13}, {52, 3, false, 1.3, 17}, {52, 3, true, 1.3, 36},
      {0, 2, false, 1.0, 2},   {53, 3, false, 1.0, 14},  // 10.6 rounds up: XP is divided as a real number
      {52, 3, false, 1.6, 21},
  };
  for (const auto& c : cases) EXPECT_EQ(Economy::goldForQuest(c.xp, c.tier, c.boss, c.mult), c.gold) << c.xp;
}

TEST(Economy, RecycleValues) {
  EXPECT_EQ(Economy::recycleValue(makeLoot("a", Rarity::common)), 5);
  EXPECT_EQ(Economy::recycleValue(makeLoot("a", Rarity::rare)), 15);
  EXPECT_EQ(Economy::recycleValue(makeLoot("a", Rarity::epic, Slot::main)), 40);
  // The template id is not in the catalogue, so the item cannot count as cursed and its rarity
  // sets the price.
  EXPECT_EQ(Economy::recycleValue(makeLoot("a", Rarity::legendary, std::nullopt, std::nullopt, "inconnu")),
            100);
  // A rare item would bring 15, but the cursed template overrides the rarity.
  EXPECT_EQ(Economy::recycleValue(makeLoot("a", Rarity::rare, Slot::tete, std::nullopt, "tasse_froide")), 0);
}

TEST(Economy, RecycleSellsEveryCopyAndTakesItOff) {
  Tovik t;
  t.gold = 10;
  t.inventory = {makeLoot("x", Rarity::epic, Slot::main), makeLoot("y"), makeLoot("x", Rarity::common)};
  t.equipped = {"x", "y", "x"};
  const Tovik after = Economy::recycle(t, "x");
  // The epic copy comes first and pays 40, so 10 becomes 50; the common copy is removed without
  // adding its 5.
  EXPECT_EQ(after.gold, 50);  // the first copy's value, once
  EXPECT_EQ(itemIds(after.inventory), QStringList{"y"});
  EXPECT_EQ(after.equipped, QStringList{"y"});
  // An unknown id must give back an equal character.
  EXPECT_EQ(Economy::recycle(t, "ghost"), t);
}

TEST(Economy, AutoRecycleKeepsWhatTheCharacterNeeds) {
  Tovik t;
  t.gold = 1;
  t.inventory = {
      makeLoot("worn", Rarity::common, Slot::main),
      makeLoot("bestHead", Rarity::epic, Slot::tete),
      makeLoot("weakHead", Rarity::rare, Slot::tete),
      makeLoot("setPiece", Rarity::rare, Slot::tete),
      makeLoot("bestMain", Rarity::legendary, Slot::main),
      makeLoot("cursedSlotless", Rarity::common, std::nullopt, std::nullopt, "couche_deborde"),
      makeLoot("cursedSlotted", Rarity::rare, Slot::talisman, std::nullopt, "tasse_froide"),
      makeLoot("bestTalisman", Rarity::epic, Slot::talisman),
      makeLoot("slotless", Rarity::legendary),
      makeLoot("weakTalisman", Rarity::common, Slot::talisman),
  };
  // Belonging to a set is the only thing that separates this item from weakHead, which has the
  // same rarity and slot and is sold.
  t.inventory[3].set = QStringLiteral("tenue_insomniaque");
  t.equipped = {"worn"};

  const Economy::AutoRecycleResult result = Economy::autoRecycle(t);
  // Sold items are listed in inventory order. The slotless cursed item goes, while the ordinary
  // slotless one stays.
  EXPECT_EQ(itemIds(result.recycled),
            (QStringList{"weakHead", "cursedSlotless", "cursedSlotted", "weakTalisman"}));
  EXPECT_EQ(result.gold, 15 + 0 + 0 + 5);
  // The 20 earned is added to the 1 already owned.
  EXPECT_EQ(result.tovik.gold, 21);
  EXPECT_EQ(itemIds(result.tovik.inventory),
            (QStringList{"worn", "bestHead", "setPiece", "bestMain", "bestTalisman", "slotless"}));
  EXPECT_EQ(result.tovik.equipped, QStringList{"worn"});
}

TEST(Economy, AutoShopBuysWhileWantedAndAffordable) {
  Tovik t;
  // The second value is energy and the last is chaos.
  t.stats = Stats{0, 0, 0, 0, 80};
  t.gold = 100;
  const Economy::AutoShopResult result = Economy::autoShop(t, 3);
  QStringList bought;
  for (const auto& p : result.purchases) bought.append(p.id);
  // Two potions take energy from 0 through 25 to 50 and gold from 100 to 40. Energy 50 no longer
  // calls for a potion, so the third round spends the last 40 on incense.
  EXPECT_EQ(bought, (QStringList{"potion_energie", "potion_energie", "encens"}));
  EXPECT_EQ(result.purchases.first(), (Economy::Purchase{"potion_energie", "Potion d'Énergie", "🧪", 30}));
  EXPECT_EQ(result.tovik.stats, (Stats{0, 50, 0, 0, 60}));
  EXPECT_EQ(result.tovik.gold, 0);

  EXPECT_TRUE(Economy::autoShop(t, 0).purchases.isEmpty());
  // One coin short of the potion, and the incense costs more still, so the first round ends the
  // loop.
  t.gold = 29;
  const Economy::AutoShopResult poor = Economy::autoShop(t, 3);
  EXPECT_TRUE(poor.purchases.isEmpty());
  EXPECT_EQ(poor.tovik, t);

  // The potion never lifts energy past 100, the incense never drops chaos below 0.
  const auto shop = Economy::shop();
  Tovik edge;
  // apply is called directly here, without want, which would refuse both: 90 + 25 is cut to 100
  // and 10 - 20 is raised to 0.
  edge.stats = Stats{0, 90, 0, 0, 10};
  EXPECT_EQ(shop.at(0).apply(edge).stats.energy, 100);
  EXPECT_EQ(shop.at(1).apply(edge).stats.chaos, 0);
}

}  // namespace
