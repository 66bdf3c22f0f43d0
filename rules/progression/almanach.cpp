/*
 * Lays archived daily recaps over a window of consecutive days ending today, and grades each day
 * by the XP bands it reaches.
 */
#include "rules/progression/almanach.h"

#include <QHash>
#include <algorithm>

#include "rules/core/calendar_time.h"

namespace Almanach {

qint64 level(qint64 xp, const QList<qint64>& bands) {
  for (qsizetype i = 0; i < bands.size(); ++i) {
    // With bands 50, 120 and 250, an XP of 120 first finds 250 above it, at index 2, so reaching a
    // band exactly counts.
    if (bands.at(i) > xp) return i;
  }
  return bands.size();
}

QList<AlmanachCell> grid(const QList<DayRecap>& recaps, const QString& todayISO,
                         const AlmanachConfig& config) {
  const auto today = CalendarTime::dateFromDayKey(todayISO);
  if (!today) return {};
  QHash<QString, qint64> xpByDay;
  for (const DayRecap& recap : recaps) xpByDay.insert(recap.dateISO, recap.totalXp);

  QList<AlmanachCell> cells;
  // Three days give offsets 2, 1, 0. A count of zero or less starts at -1 and the loop never runs.
  for (qint64 offset = std::max<qint64>(config.days, 0) - 1; offset >= 0; --offset) {
    const QDate day = today->addDays(-offset);
    if (!day.isValid()) continue;
    const QString key = CalendarTime::dayKey(day);
    const auto it = xpByDay.constFind(key);
    const bool hasRecap = it != xpByDay.constEnd();
    cells.append(AlmanachCell{key, hasRecap ? level(*it, config.xpBands) : 0, hasRecap, offset == 0});
  }
  return cells;
}

qint64 epicDays(const QList<AlmanachCell>& cells) {
  return std::count_if(cells.cbegin(), cells.cend(),
                       [](const AlmanachCell& cell) { return cell.hasRecap && cell.level >= 1; });
}

}  // namespace Almanach
