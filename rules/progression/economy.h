#pragma once
// Gold: what a played quest earns, what an item is worth when recycled, the
// recycling of what the character does not need, and a small shop.

#include <QList>
#include <QString>
#include <functional>

#include "rules/quest/loot_item.h"
#include "rules/quest/tovik.h"

namespace Economy {

struct ShopItem {
  QString id;
  QString name;
  QString emoji;
  qint64 cost = 0;
  QString blurb;
  std::function<bool(const Tovik&)> want;    // the character needs it now
  std::function<Tovik(const Tovik&)> apply;  // the character after using it (gold untouched)
};

struct Purchase {
  QString id;
  QString name;
  QString emoji;
  qint64 cost = 0;

  bool operator==(const Purchase&) const = default;
};

struct AutoRecycleResult {
  Tovik tovik;
  QList<LootItem> recycled;
  qint64 gold = 0;

  bool operator==(const AutoRecycleResult&) const = default;
};

struct AutoShopResult {
  Tovik tovik;
  QList<Purchase> purchases;
};

// floor(goldMult × (floor(xp / 5 + 0.5) + threatTier + 15 on a boss victory) + 0.5).
qint64 goldForQuest(qint64 xp, qint64 threatTier, bool bossVictory, double goldMult);
// The value of a rarity: 5, 15, 40, 100.
qint64 recycleValue(Rarity rarity);
// By rarity; 0 for an item of a cursed template. An item
// whose template is not in the catalogue is valued by its rarity.
qint64 recycleValue(const LootItem& item);
// Sells every item with the id (worn ones are taken off too) for the value of
// the first; an id the character does not own changes nothing.
Tovik recycle(const Tovik& tovik, const QString& itemId);
// Keeps worn items, the best item of each slot, set pieces and slotless
// ordinary items; sells the rest. Worn ids are left as they are.
AutoRecycleResult autoRecycle(const Tovik& tovik);
// The shop's items, in the current language.
QList<ShopItem> shop();
// At most maxBuys rounds; each buys the first wanted and affordable item of
// the shop, so an item may be bought again while it is still wanted.
AutoShopResult autoShop(const Tovik& tovik, qint64 maxBuys);

}  // namespace Economy
