/*
 * Checks the column layout and the folding of columns that do not fit. Blocks given in hours and
 * minutes go through place, or through spanOf and columnsOf when fold needs the raw spans, and the
 * results are turned back into small comparable values. Tables of hand-worked days cover the rules
 * one by one. A generated crowded day then checks what must hold for any input: no item lost or
 * shown twice, and nothing overlapping in the last lane.
 */
#include "rules/calendar/calendar_layout.h"

#include <gtest/gtest.h>

namespace {

struct Block {
  double startHour;  // hours after midnight
  qint64 minutes;
};

struct Placed {
  qint64 column;
  qint64 columns;
  bool operator==(const Placed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed placement as
// column/columns, for example (1/2).
void PrintTo(const Placed& p, std::ostream* os) { *os << "(" << p.column << "/" << p.columns << ")"; }

// The base is arbitrary; the layout depends only on how starts and ends compare.
Instant hour(double h) { return Instant{740'000'000.0 + h * 3600.0}; }

QList<Placed> layOut(const QList<Block>& blocks) {
  QList<Placed> out;
  for (const auto& p : CalendarLayout::place(
           blocks, [](const Block& b) { return hour(b.startHour); },
           [](const Block& b) { return b.minutes; })) {
    out.append({p.column, p.columns});
  }
  return out;
}

// In the running-end case 10:15 lies after the first item's end at 10:00 but before the second's
// at 10:30, so all three share a cluster and the third reuses column 0. In the first-fit case
// columns 1 and 2 are both free at 10:00; column 1 is taken although column 2 was freed earlier,
// at 9:30 against 9:45.
TEST(CalendarLayout, ColumnsPerCluster) {
  const struct {
    const char* label;
    QList<Block> blocks;
    QList<Placed> placed;
  } cases[] = {
      {"empty", {}, {}},
      {"single", {{9, 60}}, {{0, 1}}},
      {"back to back", {{9, 60}, {10, 60}}, {{0, 1}, {0, 1}}},
      {"reuse of a freed column", {{9, 120}, {9.5, 30}, {10, 30}}, {{0, 2}, {1, 2}, {1, 2}}},
      {"chain through the running end", {{9, 60}, {9.5, 60}, {10.25, 45}}, {{0, 2}, {1, 2}, {0, 2}}},
      {"same start, short first", {{9, 120}, {9, 30}}, {{1, 2}, {0, 2}}},
      {"identical spans keep input order", {{9, 60}, {9, 60}}, {{0, 2}, {1, 2}}},
      {"first fit, not earliest free",
       {{9, 180}, {9.25, 30}, {9 + 1.0 / 3, 10}, {10, 30}},
       {{0, 3}, {1, 3}, {2, 3}, {1, 3}}},
      {"zero length inside a cluster", {{8, 120}, {9, 0}}, {{0, 2}, {1, 2}}},
      {"zero length before an item", {{9, 60}, {9, 0}}, {{0, 1}, {0, 1}}},
      {"negative duration counts as zero", {{9, 60}, {9, -30}}, {{0, 1}, {0, 1}}},
      {"input order kept", {{10, 60}, {9, 30}, {9.25, 60}}, {{0, 2}, {0, 2}, {1, 2}}},
  };
  for (const auto& c : cases) EXPECT_EQ(layOut(c.blocks), c.placed) << c.label;
}

TEST(CalendarLayout, FractionsAndQuestLanes) {
  const auto single = CalendarLayout::place(
      QList<Block>{{9, 60}}, [](const Block& b) { return hour(b.startHour); },
      [](const Block& b) { return b.minutes; });
  EXPECT_EQ(single.at(0).widthFraction(), 1.0);
  EXPECT_EQ(single.at(0).xFraction(), 0.0);

  // By time the quests run 9:00, 9:30, 10:00. The last starts as the first ends and reuses column
  // 0, yet before 10:30, so it stays in the cluster of two columns. The results still come back in
  // input order.
  QList<Quest> quests(3);
  const double starts[] = {10, 9, 9.5};
  for (int i = 0; i < 3; ++i) {
    quests[i].id = QStringLiteral("quest_%1").arg(i);
    quests[i].startDate = hour(starts[i]);
    quests[i].durationMin = 60;
  }
  const auto lanes = CalendarLayout::lanes(quests);
  ASSERT_EQ(lanes.size(), 3);
  EXPECT_EQ(lanes.at(0).quest.id, QStringLiteral("quest_0"));
  EXPECT_EQ((Placed{lanes.at(0).column, lanes.at(0).columns}), (Placed{0, 2}));
  EXPECT_EQ((Placed{lanes.at(1).column, lanes.at(1).columns}), (Placed{0, 2}));
  EXPECT_EQ((Placed{lanes.at(2).column, lanes.at(2).columns}), (Placed{1, 2}));
}

// The spans of the blocks and their columns, as a day column lays them out.
struct Laid {
  QList<CalendarLayout::Span> spans;
  QList<qint64> column;
};

Laid laid(const QList<Block>& blocks) {
  Laid out;
  for (qsizetype i = 0; i < blocks.size(); ++i)
    out.spans.append(CalendarLayout::spanOf(i, hour(blocks.at(i).startHour), blocks.at(i).minutes));
  out.column = CalendarLayout::columnsOf(out.spans).first;
  return out;
}

struct FoldedRun {
  double fromHour;
  double toHour;
  QList<qsizetype> members;
  bool operator==(const FoldedRun&) const = default;
};

void PrintTo(const FoldedRun& r, std::ostream* os) {
  *os << r.fromHour << "-" << r.toHour << " [";
  for (const qsizetype m : r.members) *os << m << " ";
  *os << "]";
}

// Converts run bounds back to hours after midnight. They are compared exactly, which works because
// the expected bounds are whole and half hours, exact in binary.
QList<FoldedRun> runsOf(const CalendarLayout::Folded& folded) {
  QList<FoldedRun> out;
  for (const auto& run : folded.runs)
    out.append({(run.begin - hour(0).secondsSinceReference) / 3600,
                (run.end - hour(0).secondsSinceReference) / 3600, run.members});
  return out;
}

TEST(CalendarLayout, LanesPastTheRoomFoldIntoRuns) {
  QList<Block> forty(40, Block{9, 60});
  QList<bool> fortyHidden(40, true);
  QList<qsizetype> fortyLeft;
  for (qsizetype i = 0; i < 40; ++i) {
    // Identical spans take columns 0 to 39 in input order. Of four lanes, three show items and the
    // fourth holds the block, so item 3 is folded along with the 36 past the last lane.
    if (i < 3) {
      fortyHidden[i] = false;
    } else {
      fortyLeft.append(i);
    }
  }
  // In the case with two runs the 8:00-14:00 item holds everything in one cluster, but the folded
  // items pause from 10:00 to 12:00, which splits them. Members are in time order, not input
  // order: with starts at 9:30 and 9:00 the run lists 1 before 0.
  const struct {
    const char* label;
    QList<Block> blocks;
    qint64 room;
    QList<bool> hidden;
    QList<FoldedRun> runs;
  } cases[] = {
      {"room for every column", {{9, 60}, {9, 60}, {9.5, 60}}, 3, {false, false, false}, {}},
      {"forty at nine: three lanes and one run", forty, 4, fortyHidden, {{9, 10, fortyLeft}}},
      // 8-12 takes column 0, 8:30-9 column 1, 8:45-9:30 column 2, 10-11
      // column 1 again: it overlaps nothing past the last lane and stays.
      {"the last lane keeps what overlaps nothing further right",
       {{8, 240}, {8.5, 30}, {8.75, 45}, {10, 60}},
       2,
       {false, true, true, false},
       {{8.5, 9.5, {1, 2}}}},
      {"runs apart in one cluster",
       {{8, 360}, {9, 60}, {9.25, 30}, {12, 60}, {12.5, 60}},
       2,
       {false, true, true, true, true},
       {{9, 10, {1, 2}}, {12, 13.5, {3, 4}}}},
      {"one lane folds every overlap, a lone item stays",
       {{9, 60}, {9.5, 60}, {14, 30}},
       1,
       {true, true, false},
       {{9, 10.5, {0, 1}}}},
      {"no room counts as one lane", {{9.5, 60}, {9, 60}}, 0, {true, true}, {{9, 10.5, {1, 0}}}},
      {"a zero-length item inside a longer one", {{8, 120}, {9, 0}}, 1, {true, true}, {{8, 10, {0, 1}}}},
  };
  for (const auto& c : cases) {
    const Laid l = laid(c.blocks);
    const auto folded = CalendarLayout::fold(l.spans, l.column, c.room);
    EXPECT_EQ(folded.hidden, c.hidden) << c.label;
    EXPECT_EQ(runsOf(folded), c.runs) << c.label;
  }
}

TEST(CalendarLayout, FoldedLanesNeverOverlap) {
  // A crowded day of deterministic pseudo-random items, 5 to 180 minutes
  // long, starting on 5-minute steps between 07:00 and 19:00.
  QList<Block> blocks;
  quint32 seed = 12345;
  // The fixed seed and wrapping 32-bit arithmetic give the same day on each run. The upper half of
  // the state is used because the low bits of such a generator repeat quickly.
  const auto next = [&seed](quint32 bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  for (int i = 0; i < 300; ++i) blocks.append({7 + next(144) * 5 / 60.0, qint64(5 + next(176))});
  const Laid l = laid(blocks);
  // Strict comparisons, so items that merely touch do not count as overlapping, as in the layout
  // itself.
  const auto overlaps = [](double b1, double e1, double b2, double e2) { return b1 < e2 && b2 < e1; };
  for (qint64 room = 1; room <= 8; ++room) {
    const auto folded = CalendarLayout::fold(l.spans, l.column, room);
    // Counts how many runs list each item, which exposes both a lost item and one folded twice.
    QList<int> seen(blocks.size(), 0);
    for (qsizetype r = 0; r < folded.runs.size(); ++r) {
      const auto& run = folded.runs.at(r);
      for (const qsizetype m : run.members) ++seen[m];
      if (r > 0) {
        // Equality is allowed: a run may begin at the moment the previous one ends.
        EXPECT_LE(folded.runs.at(r - 1).end, run.begin) << "room " << room;
      }
    }
    for (const auto& s : l.spans) {
      // Each item is drawn in a lane that exists, or stands in one run.
      EXPECT_EQ(seen.at(s.idx), folded.hidden.at(s.idx) ? 1 : 0) << "room " << room;
      if (folded.hidden.at(s.idx)) continue;
      EXPECT_LT(l.column.at(s.idx), room);
      // The runs share the last lane with the items kept in it.
      if (l.column.at(s.idx) != room - 1) continue;
      for (const auto& run : folded.runs) {
        EXPECT_FALSE(overlaps(s.begin, s.end, run.begin, run.end)) << "room " << room;
      }
    }
  }
}

}  // namespace
