/*
 * Builds loot items and single-modifier sets with defaults, so that a test spells out only the
 * properties it is about.
 */
#pragma once
// Small builders for the progression tests.

#include <QString>
#include <optional>

#include "rules/quest/loot_item.h"

inline LootItem makeLoot(const QString& id, Rarity rarity = Rarity::common,
                         std::optional<Slot> slot = std::nullopt, std::optional<ItemMods> mods = std::nullopt,
                         const QString& templateId = QString()) {
  LootItem item;
  item.id = id;
  item.name = id;
  item.rarity = rarity;
  item.slot = slot;
  item.mods = std::move(mods);
  // Falling back to the item id gives differently named items different templates, so they do not
  // form a set or hit a catalogue entry by accident.
  item.templateId = templateId.isEmpty() ? id : templateId;
  return item;
}

inline ItemMods xpMods(double mult) {
  ItemMods m;
  m.xpMult = mult;
  return m;
}

inline ItemMods goldMods(double mult) {
  ItemMods m;
  m.goldMult = mult;
  return m;
}
