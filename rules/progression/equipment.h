#pragma once
// What the character wears and what it is worth: the slots, the item sets,
// the bonuses in force and the choice of the best item per slot.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/progression/equipment_set.h"
#include "rules/quest/aggregated_mods.h"
#include "rules/quest/loot_item.h"
#include "rules/quest/stats.h"
#include "rules/quest/tovik.h"

namespace Equipment {

inline constexpr double MAX_XP_MULT = 1.25;
inline constexpr double MAX_GOLD_MULT = 1.6;

// tete, main, talisman: the order in which slots are shown and filled.
const QList<Slot>& SLOTS();
// Not localised: the French the loot rules read and stored texts carry.
const QMap<Slot, QString>& SLOT_LABEL();
// The slot's label in the current language, for what the screens show.
QString localizedSlotLabel(Slot slot);
const QList<EquipmentSet>& SETS();
const QHash<QString, EquipmentSet>& setsById();
// common 0, rare 1, epic 2, legendary 3.
qint64 rarityRank(Rarity rarity);

// Inventory items whose id is listed in `equipped`, in inventory order.
QList<LootItem> equippedItems(const Tovik& tovik);
// Sets whose every piece is owned (worn or not), in ascending id order.
QStringList completedSets(const Tovik& tovik);
std::optional<ItemMods> setBonus(const QString& setId);

// Worn items, then completed sets, then the vocation's passive, folded into
// one total: multipliers multiply (a factor of exactly 0 counts as absent),
// the rest adds up. Only the end result is capped, at MAX_XP_MULT and
// MAX_GOLD_MULT, from above only; archetype factors are never capped.
AggregatedMods activeMods(const Tovik& tovik);
double xpMultFor(const AggregatedMods& mods, const QString& archetypeId);
// Base stats plus the stat bonuses of activeMods, without clamping.
Stats effectiveStats(const Tovik& tovik);

// How desirable an item is to wear: its rarity first, then its modifiers.
double score(const LootItem& item);
// Per slot in SLOTS order, the id of the best-scoring item of that slot
// (ties keep the earlier item). Changes nothing; a slot without items adds nothing.
QStringList autoEquip(const Tovik& tovik);

}  // namespace Equipment
