#pragma once
// One day's quests in a few numbers: how many, how many reminders, how they
// spread over the times of day, and which one is the day's boss.

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "rules/quest/quest.h"

struct DayDigest {
  qint64 questCount = 0;
  qint64 reminderCount = 0;
  QMap<TimeOfDay, qint64> byTimeOfDay;  // no entry for a time of day without quests
  std::optional<QString> bossQuestId;

  bool operator==(const DayDigest&) const = default;
};

namespace DayDigestEngine {

// The boss is the quest with the highest threat tier, then the highest base
// XP, then the earliest; a day of fewer than two quests has none. A negative
// reminder count counts as 0.
DayDigest compute(const QList<Quest>& quests, qint64 reminderCount);

}  // namespace DayDigestEngine
