#pragma once
// The modifiers one item, one equipment set or one vocation grants. Every
// modifier is either granted or absent; an empty JSON object is the value
// with every modifier absent.

#include <QJsonValue>
#include <optional>

#include "rules/quest/stats.h"

struct ItemMods {
  std::optional<double> xpMult;
  std::optional<ArchetypeXp> archetypeXp;
  std::optional<qint64> energyRegen;
  std::optional<qint64> bossPower;
  std::optional<StatMap> statBonus;
  std::optional<double> goldMult;
  std::optional<qint64> chaosDecayBonus;

  bool operator==(const ItemMods&) const = default;
};

QJsonValue toJson(const ItemMods& mods);
template <>
ItemMods fromJson<ItemMods>(const QJsonValue& value, const QString& path);
