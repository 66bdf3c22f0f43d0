#pragma once
// What the character receives for reaching one level during a day.

#include <QJsonValue>
#include <optional>

#include "rules/quest/loot_item.h"

struct LevelReward {
  qint64 level = 0;
  qint64 gold = 0;
  std::optional<LootItem> loot;
  bool isMajor = false;  // a milestone: the level is a multiple of 5

  bool operator==(const LevelReward&) const = default;
};

QJsonValue toJson(const LevelReward& reward);
template <>
LevelReward fromJson<LevelReward>(const QJsonValue& value, const QString& path);
