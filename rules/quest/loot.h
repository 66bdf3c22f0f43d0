#pragma once
// Loot: the catalogue of item templates, their skins in every narrative mode,
// and the rolls that turn a template into an owned item.
//
// Rolls take their randomness from the caller (`Draw`, a fraction expected in
// [0, 1)), so a seeded caller gets reproducible loot; the number and order of
// draws are part of the behaviour. A non-finite draw counts as 0.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "rules/quest/item_mods.h"
#include "rules/quest/loot_item.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/stats.h"

namespace Loot {

using Draw = std::function<double()>;

// What an item is in game terms; its look comes from the skins.
struct Template {
  QString id;
  Rarity rarity = Rarity::common;
  std::optional<Slot> slot;
  std::optional<ItemMods> mods;
  std::optional<QString> set;
  bool cursed = false;  // cursed templates never enter the ordinary pools
};

// The 29 templates in their fixed order; pools keep this order.
const QList<Template>& catalog();
const QHash<QString, Template>& templatesById();
// Non-cursed templates by rarity, in catalogue order.
const QHash<Rarity, QList<Template>>& pools();
const QList<Template>& cursedPool();

struct ItemSkin {
  QString name;
  QString emoji;
  QString effect;
  bool operator==(const ItemSkin&) const = default;
};

struct SetSkin {
  QString name;
  QString blurb;
  QStringList pieceNames;  // the item names of the set's three pieces
  bool operator==(const SetSkin&) const = default;
};

// Whole tables in the current language (built on each call).
QHash<RPGMode, QHash<QString, ItemSkin>> itemSkins();
QHash<RPGMode, QHash<QString, SetSkin>> setSkins();

// The mode's skin, else the family mode's, else the identifier itself with
// "❔" and no effect. In the current language.
ItemSkin itemSkin(const QString& templateId, RPGMode mode);
// The set's name in the mode, else in the family mode, else the identifier itself.
QString setDisplayName(const QString& setId, RPGMode mode);
// Likewise; "" for an identifier that is not a set.
QString setBlurb(const QString& setId, RPGMode mode);

// Probability that a roll hinted at `rarity` yields an item.
double dropChance(Rarity rarity);

// May yield nothing. A chaos of 73 or more first draws for a cursed item
// (below 0.4); that draw is spent either way. Then: drop test (a draw equal
// to the chance drops), rarity, template. `now` stamps the item's identifier.
std::optional<LootItem> rollLoot(Rarity rarityHint, qint64 chaos, RPGMode mode, const Draw& rng,
                                 const QDateTime& now);
// Always an item of `rarity`'s pool, after exactly one draw; never cursed.
LootItem rollGuaranteed(Rarity rarity, RPGMode mode, const Draw& rng, const QDateTime& now);

// floor(f × count) clamped to [0, count - 1]; a non-finite f counts as 0.
qsizetype pickIndex(qsizetype count, double fraction);

// Walks the pairs subtracting weights from f × total; the first pair that
// brings it to 0 or below wins. Past the end (f above 1): the first element.
template <class T>
T pickWeighted(const QList<std::pair<T, qint64>>& pairs, double fraction) {
  if (!std::isfinite(fraction)) fraction = 0;
  qint64 total = 0;
  for (const auto& p : pairs) total += p.second;
  double x = fraction * static_cast<double>(total);
  for (const auto& p : pairs) {
    x -= static_cast<double>(p.second);
    if (x <= 0) return p.first;
  }
  return pairs.first().first;
}

// "loot_<Unix milliseconds>_<sequence>". The sequence is process-wide and
// atomic, so items made at once on several threads never share an identifier.
QString nextId(const QDateTime& now);

// Dresses the template in the mode's skin, in the current language; the
// texts are copied into the item for good.
LootItem makeItem(const Template& itemTemplate, RPGMode mode, const QString& id);

}  // namespace Loot
