/*
 * Turns daily counts into a score, the score into a level, and the level into a number of quests,
 * and stores the counts as JSON. A load with values is built in two ways: the constructor raises
 * negative counts to 0, while decoding keeps what was stored, so the score has to cope with
 * extreme values.
 */
#include "rules/calendar/capacity.h"

#include <algorithm>

#include "rules/core/saturating.h"

namespace Capacity {

Load::Load(qint64 eventCount, qint64 busyMinutes, qint64 overdueDeadlines, qint64 overdueReminders,
           qint64 expeditionsToday)
    : eventCount(std::max<qint64>(eventCount, 0)),
      busyMinutes(std::max<qint64>(busyMinutes, 0)),
      overdueDeadlines(std::max<qint64>(overdueDeadlines, 0)),
      overdueReminders(std::max<qint64>(overdueReminders, 0)),
      expeditionsToday(std::max<qint64>(expeditionsToday, 0)) {}

qint64 score(const Load& load) {
  using Numeric::saturatingAdd;
  qint64 total = load.eventCount;
  // Whole hours only: 179 minutes add 2, 180 add 3. With 1 event, 1 overdue deadline, 3 overdue
  // reminders and 2 expeditions, that makes 10 (loaded) against 11 (overloaded).
  total = saturatingAdd(total, load.busyMinutes / 60);
  total = saturatingAdd(total, Numeric::saturatingMul(2, load.overdueDeadlines));
  total = saturatingAdd(total, std::min(load.overdueReminders, overdueReminderCap));
  return saturatingAdd(total, load.expeditionsToday);
}

Assessment assess(const Load& load) {
  const qint64 s = score(load);
  // The higher threshold is tested first, since a score of 11 also passes 6.
  const Level level = s >= overloadedThreshold ? Level::overloaded
                      : s >= loadedThreshold   ? Level::loaded
                                               : Level::steady;
  return {level, s, load};
}

// Rests on the enum's numbering, from steady 0 to overloaded 2; reordering the levels would change
// the targets.
qint64 worldQuestTarget(Level level) { return 3 - qint64(level); }

}  // namespace Capacity

QJsonValue toJson(const Capacity::Load& load) {
  return Json::Writer()
      .set(QStringLiteral("eventCount"), load.eventCount)
      .set(QStringLiteral("busyMinutes"), load.busyMinutes)
      .set(QStringLiteral("overdueDeadlines"), load.overdueDeadlines)
      .set(QStringLiteral("overdueReminders"), load.overdueReminders)
      .set(QStringLiteral("expeditionsToday"), load.expeditionsToday)
      .object();
}

template <>
Capacity::Load fromJson<Capacity::Load>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Filled field by field, because the five-argument constructor would clamp.
  Capacity::Load load;
  load.eventCount = r.integer(QStringLiteral("eventCount"));
  load.busyMinutes = r.integer(QStringLiteral("busyMinutes"));
  load.overdueDeadlines = r.integer(QStringLiteral("overdueDeadlines"));
  load.overdueReminders = r.integer(QStringLiteral("overdueReminders"));
  load.expeditionsToday = r.integer(QStringLiteral("expeditionsToday"));
  return load;
}
