#pragma once
// How heavy the day is, from a handful of daily counts: a score and a level,
// and how many daily world quests are asked at that level.

#include <QJsonValue>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"

namespace Capacity {

inline constexpr qint64 overdueReminderCap = 5;
inline constexpr qint64 loadedThreshold = 6;
inline constexpr qint64 overloadedThreshold = 11;

struct Load {
  qint64 eventCount = 0;
  qint64 busyMinutes = 0;
  qint64 overdueDeadlines = 0;
  qint64 overdueReminders = 0;
  qint64 expeditionsToday = 0;

  Load() = default;
  // A negative count becomes 0. Decoding takes the stored values as they are.
  Load(qint64 eventCount, qint64 busyMinutes, qint64 overdueDeadlines, qint64 overdueReminders,
       qint64 expeditionsToday);

  bool operator==(const Load&) const = default;
};

// Ordered steady < loaded < overloaded.
enum class Level { steady, loaded, overloaded };

struct Assessment {
  Level level = Level::steady;
  qint64 score = 0;
  Load load;

  bool operator==(const Assessment&) const = default;
};

// Events + full busy hours + 2 per overdue deadline + overdue reminders (at
// most 5) + expeditions. Saturates instead of overflowing on decoded values.
qint64 score(const Load& load);
Assessment assess(const Load& load);
// steady 3, loaded 2, overloaded 1.
qint64 worldQuestTarget(Level level);

}  // namespace Capacity

template <>
struct EnumTable<Capacity::Level> {
  static constexpr EnumCase<Capacity::Level> cases[] = {{Capacity::Level::steady, "steady"},
                                                        {Capacity::Level::loaded, "loaded"},
                                                        {Capacity::Level::overloaded, "overloaded"}};
};

QJsonValue toJson(const Capacity::Load& load);
template <>
Capacity::Load fromJson<Capacity::Load>(const QJsonValue& value, const QString& path);
