/*
 * Prices quests and items in gold, sells items and runs automatic shopping. The functions that
 * change a character take it by const reference and work on a copy, so the caller must store the
 * result. Selling goes through recycleValue for the price, and autoRecycle asks
 * Equipment::autoEquip what is worth keeping. Shopping walks the list from shop() and updates the
 * copy after each purchase, so later choices see earlier effects.
 */
#include "rules/progression/economy.h"

#include <QSet>
#include <cmath>

#include "rules/core/double_to_integer.h"
#include "rules/core/saturating.h"
#include "rules/progression/equipment.h"
#include "rules/quest/loot.h"

namespace Economy {
namespace {

bool isCursed(const LootItem& item) {
  const auto& templates = Loot::templatesById();
  const auto it = templates.constFind(item.templateId);
  return it != templates.constEnd() && it->cursed;
}

}  // namespace

qint64 goldForQuest(qint64 xp, qint64 threatTier, bool bossVictory, double goldMult) {
  // XP is divided as a real number and rounded by itself first: 52 gives 10.4 and so 10, while 53
  // gives 10.6 and so 11.
  const double xpGold = std::floor(static_cast<double>(xp) / 5 + 0.5);
  const double base = xpGold + static_cast<double>(threatTier) + (bossVictory ? 15.0 : 0.0);
  // The second rounding comes after the multiplier: XP 52, tier 3 and a boss make 28, times 1.3 is
  // 36.4, which yields 36.
  return Numeric::flooredInt(goldMult * base + 0.5);
}

qint64 recycleValue(const LootItem& item) { return isCursed(item) ? 0 : recycleValue(item.rarity); }

Tovik recycle(const Tovik& tovik, const QString& itemId) {
  const auto first = std::find_if(tovik.inventory.cbegin(), tovik.inventory.cend(),
                                  [&](const LootItem& item) { return item.id == itemId; });
  if (first == tovik.inventory.cend()) return tovik;
  Tovik after = tovik;
  // The iterator still points into the unchanged input, not into the copy, so it stays valid
  // through the removal below.
  after.gold = Numeric::saturatingAdd(after.gold, recycleValue(*first));
  after.inventory.removeIf([&](const LootItem& item) { return item.id == itemId; });
  after.equipped.removeAll(itemId);
  return after;
}

AutoRecycleResult autoRecycle(const Tovik& tovik) {
  QSet<QString> kept(tovik.equipped.cbegin(), tovik.equipped.cend());
  // Merging both lists protects a worn item even when a better one exists for its slot.
  for (const QString& id : Equipment::autoEquip(tovik)) kept.insert(id);

  AutoRecycleResult result{tovik, {}, 0};
  QSet<QString> sold;
  for (const LootItem& item : tovik.inventory) {
    const bool stays = kept.contains(item.id) || item.set || (!item.slot && !isCursed(item));
    if (stays) continue;
    result.recycled.append(item);
    result.gold = Numeric::saturatingAdd(result.gold, recycleValue(item));
    sold.insert(item.id);
  }
  result.tovik.inventory.removeIf([&](const LootItem& item) { return sold.contains(item.id); });
  result.tovik.gold = Numeric::saturatingAdd(result.tovik.gold, result.gold);
  return result;
}

AutoShopResult autoShop(const Tovik& tovik, qint64 maxBuys) {
  AutoShopResult result{tovik, {}};
  const QList<ShopItem> items = shop();
  for (qint64 round = 0; round < maxBuys; ++round) {
    const auto pick = std::find_if(items.cbegin(), items.cend(), [&](const ShopItem& item) {
      // Both tests read the running copy; testing the input would keep buying after the need or
      // the gold is gone.
      return item.want(result.tovik) && item.cost <= result.tovik.gold;
    });
    if (pick == items.cend()) break;
    result.tovik = pick->apply(result.tovik);
    // The affordability test above keeps this from taking gold below zero.
    result.tovik.gold -= pick->cost;
    result.purchases.append(Purchase{pick->id, pick->name, pick->emoji, pick->cost});
  }
  return result;
}

}  // namespace Economy
