#pragma once
// One owned item. Its name, emoji and effect were copied in when it was made
// and do not follow later changes of language or mode.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/quest/item_mods.h"
#include "rules/quest/quest.h"
#include "rules/quest/stats.h"

struct LootItem {
  QString id;  // unique among the character's items; `Tovik::equipped` lists these
  QString name;
  QString emoji;
  Rarity rarity = Rarity::common;
  QString effect;
  std::optional<Slot> slot;      // absent for an item that is not worn
  std::optional<ItemMods> mods;  // absent when the item grants nothing
  std::optional<QString> set;
  QString templateId;
  std::optional<QString> originMode;  // raw value of the mode the item was made in

  bool operator==(const LootItem&) const = default;
};

QJsonValue toJson(const LootItem& item);
template <>
LootItem fromJson<LootItem>(const QJsonValue& value, const QString& path);
