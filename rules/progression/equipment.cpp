/*
 * Works out which bonuses a character has and which items suit it best. activeMods is the centre:
 * it gathers worn items, completed sets and the vocation, folds each through applyMods and caps
 * the result, and effectiveStats builds on that total. Scoring is a separate path: autoEquip ranks
 * items with score alone and does not look at what is worn or at sets.
 */
#include "rules/progression/equipment.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "rules/core/saturating.h"
#include "rules/core/text.h"
#include "rules/quest/vocations.h"

namespace Equipment {
namespace {

using Numeric::saturatingAdd;

void applyMods(AggregatedMods& into, const std::optional<ItemMods>& mods) {
  // Lets callers pass an absent bonus, such as setBonus gives for an unknown id, without a check
  // of their own.
  if (!mods) return;
  if (mods->xpMult && *mods->xpMult != 0) into.xpMult *= *mods->xpMult;
  if (mods->archetypeXp) {
    const ArchetypeXp& a = *mods->archetypeXp;
    // An archetype not seen before starts at 1.0, so factors of 1.3 and 1.5 for the same one end
    // at 1.95.
    into.archetypeXp.insert(a.archetype, into.archetypeXp.value(a.archetype, 1.0) * a.mult);
  }
  if (mods->energyRegen && *mods->energyRegen != 0)
    into.energyRegen = saturatingAdd(into.energyRegen, *mods->energyRegen);
  if (mods->bossPower && *mods->bossPower != 0)
    into.bossPower = saturatingAdd(into.bossPower, *mods->bossPower);
  if (mods->chaosDecayBonus && *mods->chaosDecayBonus != 0)
    into.chaosDecayBonus = saturatingAdd(into.chaosDecayBonus, *mods->chaosDecayBonus);
  if (mods->goldMult && *mods->goldMult != 0) into.goldMult *= *mods->goldMult;
  if (mods->statBonus) {
    for (auto it = mods->statBonus->cbegin(); it != mods->statBonus->cend(); ++it)
      into.statBonus[it.key()] = saturatingAdd(into.statBonus.value(it.key(), 0), it.value());
  }
}

}  // namespace

QList<LootItem> equippedItems(const Tovik& tovik) {
  // As a set, an id listed twice in equipped counts its item once, and an id without an inventory
  // item has no effect.
  const QSet<QString> worn(tovik.equipped.cbegin(), tovik.equipped.cend());
  QList<LootItem> items;
  for (const LootItem& item : tovik.inventory) {
    if (worn.contains(item.id)) items.append(item);
  }
  return items;
}

QStringList completedSets(const Tovik& tovik) {
  QSet<QString> owned;
  // Pieces are matched by template, so two copies of one piece do not stand in for another.
  for (const LootItem& item : tovik.inventory) owned.insert(item.templateId);
  QStringList complete;
  for (const EquipmentSet& set : SETS()) {
    const bool all = std::all_of(set.itemTemplateIds.cbegin(), set.itemTemplateIds.cend(),
                                 [&](const QString& id) { return owned.contains(id); });
    if (all) complete.append(set.id);
  }
  // SETS has its own order, so the ids are sorted to give the promised one.
  std::stable_sort(complete.begin(), complete.end(), Text::scalarLess);
  return complete;
}

std::optional<ItemMods> setBonus(const QString& setId) {
  const auto& sets = setsById();
  const auto it = sets.constFind(setId);
  if (it == sets.constEnd()) return std::nullopt;
  return it->bonus;
}

AggregatedMods activeMods(const Tovik& tovik) {
  AggregatedMods total;
  for (const LootItem& item : equippedItems(tovik)) applyMods(total, item.mods);
  for (const QString& id : completedSets(tovik)) applyMods(total, setBonus(id));
  if (tovik.vocation) applyMods(total, Vocations::passive(tovik.vocation));
  // Capping must wait until the factors are multiplied: 1.5 × 0.8 gives 1.2, but capping 1.5 to
  // 1.25 first would leave 1.0.
  total.xpMult = std::min(total.xpMult, MAX_XP_MULT);
  total.goldMult = std::min(total.goldMult, MAX_GOLD_MULT);
  return total;
}

double xpMultFor(const AggregatedMods& mods, const QString& archetypeId) {
  // The archetype factor comes on top of the capped multiplier, so the product can exceed
  // MAX_XP_MULT.
  return mods.xpMult * mods.archetypeXp.value(archetypeId, 1.0);
}

Stats effectiveStats(const Tovik& tovik) {
  Stats stats = tovik.stats;
  const StatMap bonus = activeMods(tovik).statBonus;
  for (auto it = bonus.cbegin(); it != bonus.cend(); ++it)
    stats[it.key()] = saturatingAdd(stats[it.key()], it.value());
  return stats;
}

double score(const LootItem& item) {
  // One rarity step is worth 100 points, which modifiers can outweigh: a rare item with 6 boss
  // power scores 220 against 200 for a plain epic one.
  double total = static_cast<double>(rarityRank(item.rarity)) * 100;
  if (!item.mods) return total;
  const ItemMods& m = *item.mods;
  // Multipliers count by their distance from 1, so 1.1 adds 20 and a factor below 1 subtracts.
  if (m.xpMult) total += (*m.xpMult - 1) * 200;
  if (m.archetypeXp) total += (m.archetypeXp->mult - 1) * 120;
  if (m.goldMult) total += (*m.goldMult - 1) * 150;
  if (m.energyRegen) total += static_cast<double>(*m.energyRegen) * 3;
  if (m.bossPower) total += static_cast<double>(*m.bossPower) * 20;
  if (m.chaosDecayBonus) total += static_cast<double>(*m.chaosDecayBonus) * 5;
  if (m.statBonus) {
    double magnitude = 0;
    // Magnitudes are summed, so a bonus of -3 adds as much as one of +3: 12 points.
    for (qint64 v : *m.statBonus) magnitude += std::fabs(static_cast<double>(v));
    total += 4 * magnitude;
  }
  return total;
}

QStringList autoEquip(const Tovik& tovik) {
  QStringList chosen;
  for (Slot slot : SLOTS()) {
    const LootItem* best = nullptr;
    double bestScore = 0;
    for (const LootItem& item : tovik.inventory) {
      // An item without a slot has an empty optional, which equals no slot.
      if (item.slot != slot) continue;
      const double s = score(item);
      // The null test lets the first candidate in whatever its score, even a negative one that
      // would lose to the initial 0.
      if (!best || s > bestScore) {
        best = &item;
        bestScore = s;
      }
    }
    if (best) chosen.append(best->id);
  }
  return chosen;
}

}  // namespace Equipment
