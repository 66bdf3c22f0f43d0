#pragma once
// Side-by-side columns for timed items that overlap in one day column.
//
// Items are sorted by start, then by end (shorter first, ties in input order)
// and grouped into clusters: a run of items each beginning before the latest
// end so far. Items that only touch are in different clusters. Inside a
// cluster an item takes the first column (lowest index) whose last item has
// ended by its start; every item of a cluster shares the cluster's column
// count, even two that do not overlap each other. A negative duration counts
// as zero.

#include <QList>
#include <algorithm>
#include <utility>

#include "rules/core/instant.h"
#include "rules/quest/quest.h"

namespace CalendarLayout {

template <class Item>
struct Placement {
  Item item;
  qint64 column = 0;   // zero-based, inside the item's cluster
  qint64 columns = 1;  // of the item's cluster, at least 1

  double widthFraction() const { return 1.0 / double(columns); }
  double xFraction() const { return double(column) / double(columns); }
};

struct Span {
  qsizetype idx;  // position in the input
  double begin;   // seconds since the reference instant
  double end;
};

// The span of an item at input position idx; a negative duration counts as
// zero.
Span spanOf(qsizetype idx, Instant start, qint64 durationMin);

// Column and column count of each span, indexed by input position.
std::pair<QList<qint64>, QList<qint64>> columnsOf(QList<Span> spans);

// A stretch of items that a column too narrow for their cluster cannot draw,
// drawn as one block in its last lane.
struct Overflow {
  double begin = 0;          // the earliest start among the items
  double end = 0;            // the latest end
  QList<qsizetype> members;  // input positions, in time order
};

// What a column that holds `room` lanes side by side (at least 1) leaves
// out of the spans laid in `column` (indexed by input position): every item
// of a column past its last lane, and every item of its last lane that
// overlaps one of those. The lanes before the last are drawn as laid; the
// last lane keeps the items that overlap nothing further right and draws a
// block in place of each run of the items left out, a run being items each
// beginning before the latest end so far, as in a cluster. Runs never
// overlap each other nor an item kept in the last lane, so the lane stays
// one column. With room for every column nothing is left out.
struct Folded {
  QList<bool> hidden;    // by input position
  QList<Overflow> runs;  // in time order
};
Folded fold(const QList<Span>& spans, const QList<qint64>& column, qint64 room);

// One placement per item, in input order. Each accessor is called once per
// item, in input order.
template <class Item, class StartFn, class DurationFn>
QList<Placement<Item>> place(const QList<Item>& items, StartFn&& start, DurationFn&& durationMin) {
  QList<Span> spans;
  spans.reserve(items.size());
  for (qsizetype i = 0; i < items.size(); ++i)
    spans.append(spanOf(i, Instant(start(items.at(i))), qint64(durationMin(items.at(i)))));
  const auto [column, columns] = columnsOf(std::move(spans));
  QList<Placement<Item>> out;
  out.reserve(items.size());
  for (qsizetype i = 0; i < items.size(); ++i) out.append({items.at(i), column.at(i), columns.at(i)});
  return out;
}

struct Lane {
  Quest quest;
  qint64 column = 0;
  qint64 columns = 1;
};

// The quests of one day laid out by start date and duration, in input order.
QList<Lane> lanes(const QList<Quest>& quests);

}  // namespace CalendarLayout
