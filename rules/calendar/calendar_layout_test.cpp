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

void PrintTo(const Placed& p, std::ostream* os) { *os << "(" << p.column << "/" << p.columns << ")"; }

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

}  // namespace
