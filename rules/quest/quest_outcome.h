#pragma once
// What one answered quest gave.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/quest/boss_fight.h"
#include "rules/quest/loot_item.h"
#include "rules/quest/quest.h"
#include "rules/quest/stats.h"

struct QuestOutcome {
  QString questId;
  QString questName;
  QString archetypeId;
  QString emoji;
  Threat threat;
  QString chosenOptionId;  // the heroic answer's id ends with "_optTovik"
  QString chosenLabel;
  QString consequence;
  qint64 xpGained = 0;  // never below 0
  StatMap statDelta;
  std::optional<LootItem> loot;
  Rarity rarityHint = Rarity::common;
  bool isBoss = false;
  std::optional<BossFight> boss;  // present exactly when isBoss
  // Set only when the heroic answer was put to the test: true when it faltered.
  // Absent is not the same as false.
  std::optional<bool> heroicFaltered;

  bool operator==(const QuestOutcome&) const = default;
};

QJsonValue toJson(const QuestOutcome& outcome);
template <>
QuestOutcome fromJson<QuestOutcome>(const QJsonValue& value, const QString& path);
