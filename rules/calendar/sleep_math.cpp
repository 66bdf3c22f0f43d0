#include "rules/calendar/sleep_math.h"

#include <algorithm>

namespace SleepMath {

double unionHours(const QList<std::pair<QDateTime, QDateTime>>& intervals) {
  QList<std::pair<QDateTime, QDateTime>> kept;
  for (const auto& interval : intervals) {
    if (interval.second > interval.first) kept.append(interval);
  }
  if (kept.isEmpty()) return 0;
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  qint64 totalMs = 0;
  QDateTime runStart = kept.first().first;
  QDateTime runEnd = kept.first().second;
  for (qsizetype i = 1; i < kept.size(); ++i) {
    const auto& [start, end] = kept.at(i);
    if (start <= runEnd) {
      runEnd = std::max(runEnd, end);
    } else {
      totalMs += runStart.msecsTo(runEnd);
      runStart = start;
      runEnd = end;
    }
  }
  totalMs += runStart.msecsTo(runEnd);
  return double(totalMs) / 1000.0 / 3600.0;
}

}  // namespace SleepMath
