#pragma once
// One played day, as the character's archive keeps it.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/quest/level_reward.h"
#include "rules/quest/loot_item.h"
#include "rules/quest/quest_outcome.h"
#include "rules/quest/stats.h"

struct DayRecap {
  QString dateISO;               // day key "yyyy-MM-dd"
  QList<QuestOutcome> outcomes;  // in the order the quests were given
  qint64 totalXp = 0;
  qint64 levelBefore = 0;
  qint64 levelAfter = 0;
  QList<LootItem> loot;  // quest drops only; level items are in levelUps
  QList<RealQuest> tomorrow;
  qint64 combo = 0;
  std::optional<QString> bossQuestId;
  qint64 energyRegen = 0;
  qint64 chaosDecayBonus = 0;
  qint64 gold = 0;  // quest gold only; level gold is in levelUps
  QList<LevelReward> levelUps;
  // Absent on a recap fresh from the day's rules.
  std::optional<qint64> streak;
  std::optional<qint64> streakLost;
  std::optional<double> sleepHours;
  std::optional<qint64> steps;
  std::optional<bool> isVigil;

  bool operator==(const DayRecap&) const = default;
};

// A non-finite sleepHours makes encoding throw EncodingError rather than write null.
QJsonValue toJson(const DayRecap& recap);
template <>
DayRecap fromJson<DayRecap>(const QJsonValue& value, const QString& path);
