#include "rules/calendar/calendar_layout.h"

#include <limits>

namespace CalendarLayout {

std::pair<QList<qint64>, QList<qint64>> columnsOf(QList<Span> spans) {
  const qsizetype count = spans.size();
  QList<qint64> column(count, 0);
  QList<qint64> columns(count, 1);
  std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    if (a.begin != b.begin) return a.begin < b.begin;
    return a.end < b.end;
  });

  constexpr double kNoEnd = std::numeric_limits<double>::lowest();
  QList<qsizetype> cluster;
  QList<double> columnEnds;
  double clusterEnd = kNoEnd;
  auto flushCluster = [&] {
    const qint64 n = columnEnds.isEmpty() ? 1 : columnEnds.size();
    for (const qsizetype idx : cluster) columns[idx] = n;
    cluster.clear();
    columnEnds.clear();
    clusterEnd = kNoEnd;
  };

  for (const Span& span : spans) {
    if (clusterEnd <= span.begin && !cluster.isEmpty()) flushCluster();
    qsizetype chosen = 0;
    while (chosen < columnEnds.size() && columnEnds.at(chosen) > span.begin) ++chosen;
    if (chosen < columnEnds.size()) {
      columnEnds[chosen] = span.end;
    } else {
      columnEnds.append(span.end);
    }
    column[span.idx] = chosen;
    cluster.append(span.idx);
    clusterEnd = std::max(clusterEnd, span.end);
  }
  if (!cluster.isEmpty()) flushCluster();
  return {column, columns};
}

QList<Lane> lanes(const QList<Quest>& quests) {
  const auto placed = place(
      quests, [](const Quest& q) { return q.startDate; }, [](const Quest& q) { return q.durationMin; });
  QList<Lane> out;
  out.reserve(placed.size());
  for (const auto& p : placed) out.append({p.item, p.column, p.columns});
  return out;
}

}  // namespace CalendarLayout
