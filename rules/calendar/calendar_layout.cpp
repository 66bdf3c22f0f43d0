/*
 * Assigns overlapping items to side-by-side columns and folds those that do not fit into blocks.
 * Spans carry their input position through the sorting, so results are written back by input index
 * and callers need not know the time order. columnsOf sweeps the sorted spans once, closing a
 * cluster when a gap appears; fold then takes its columns and a lane limit and decides what is
 * left out.
 */
#include "rules/calendar/calendar_layout.h"

#include <limits>

namespace CalendarLayout {

Span spanOf(qsizetype idx, Instant start, qint64 durationMin) {
  const double begin = start.secondsSinceReference;
  return {idx, begin, begin + double(std::max<qint64>(durationMin, 0)) * 60.0};
}

namespace {

// Starts first, then ends first; equal spans keep their order.
void sortByTime(QList<Span>& spans) {
  std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    if (a.begin != b.begin) return a.begin < b.begin;
    return a.end < b.end;
  });
}

}  // namespace

std::pair<QList<qint64>, QList<qint64>> columnsOf(QList<Span> spans) {
  const qsizetype count = spans.size();
  QList<qint64> column(count, 0);
  QList<qint64> columns(count, 1);
  sortByTime(spans);

  constexpr double kNoEnd = std::numeric_limits<double>::lowest();
  QList<qsizetype> cluster;
  QList<double> columnEnds;
  double clusterEnd = kNoEnd;
  // The column count is known only when the cluster is complete, so it is written to its members
  // afterwards.
  auto flushCluster = [&] {
    const qint64 n = columnEnds.isEmpty() ? 1 : columnEnds.size();
    for (const qsizetype idx : cluster) columns[idx] = n;
    cluster.clear();
    columnEnds.clear();
    clusterEnd = kNoEnd;
  };

  for (const Span& span : spans) {
    // This has to come before a column is chosen, so that an item starting exactly at the
    // cluster's end begins afresh in column 0.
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
  // No later item closes the last cluster, so it is closed here.
  if (!cluster.isEmpty()) flushCluster();
  return {column, columns};
}

Folded fold(const QList<Span>& spans, const QList<qint64>& column, qint64 room) {
  // A room of zero or less counts as one lane, which makes column 0 the last.
  const qint64 last = std::max<qint64>(room, 1) - 1;
  Folded out{QList<bool>(spans.size(), false), {}};
  // The items past the last lane, by start, with the latest end among the
  // first k of them: an item overlaps one of them exactly when the latest
  // end of those starting before its own end lies after its start.
  QList<Span> beyond;
  for (const Span& s : spans)
    if (column.at(s.idx) > last) beyond.append(s);
  if (beyond.isEmpty()) return out;
  sortByTime(beyond);
  QList<double> latestEnd;
  latestEnd.reserve(beyond.size());
  for (const Span& s : beyond)
    latestEnd.append(latestEnd.isEmpty() ? s.end : std::max(latestEnd.last(), s.end));
  QList<Span> left;
  for (const Span& s : spans) {
    bool hidden = column.at(s.idx) > last;
    // Items of one column do not overlap, so hiding one here cannot make its block cover a
    // neighbour that stays.
    if (column.at(s.idx) == last) {
      const auto before = std::lower_bound(beyond.cbegin(), beyond.cend(), s.end,
                                           [](const Span& b, double end) { return b.begin < end; });
      const qsizetype k = before - beyond.cbegin();
      // With 8:45-9:30 past the last lane, an item at 8:30-9:00 gives k = 1 and 9:30 > 8:30, so it
      // is hidden; one at 10:00-11:00 also gives k = 1 but stays.
      hidden = k > 0 && latestEnd.at(k - 1) > s.begin;
    }
    if (!hidden) continue;
    out.hidden[s.idx] = true;
    left.append(s);
  }
  sortByTime(left);
  for (const Span& s : left) {
    if (out.runs.isEmpty() || out.runs.last().end <= s.begin) out.runs.append({s.begin, s.end, {}});
    Overflow& run = out.runs.last();
    run.members.append(s.idx);
    // A long item may outlast those that follow it, so the end must not move back.
    run.end = std::max(run.end, s.end);
  }
  return out;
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
