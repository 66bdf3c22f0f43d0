/*
 * Checks rounding, the slot search, its fallback and the joining of day and clock, all in Paris
 * time. The dates are fixed, and some fall on 29 March 2026, when the clocks go forward.
 */
#include "rules/linear/linear_work_block.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

// The parsed text lends only its date and clock, which are then read as Paris time.
QDateTime paris(const char* local) {
  return QDateTime(QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate).date(),
                   QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate).time(), kParis);
}

TEST(LinearWorkBlock, RoundsUpToTheQuarterHour) {
  // The second row is already on the grid and stays; the last one carries over into the next day.
  const std::pair<const char*, const char*> cases[] = {
      {"2026-03-10T10:07:42", "2026-03-10T10:15:00"},
      {"2026-03-10T10:15:00", "2026-03-10T10:15:00"},
      {"2026-03-10T10:53:10", "2026-03-10T11:00:00"},
      {"2026-03-10T23:50:00", "2026-03-11T00:00:00"},
  };
  for (const auto& [from, expected] : cases)
    EXPECT_EQ(LinearWorkBlock::roundUpToStep(paris(from), 15, kParis), paris(expected)) << from;
}

TEST(LinearWorkBlock, FirstFreeSlotBetweenNineAndSix) {
  using Busy = LinearWorkBlock::Busy;
  struct Case {
    const char* from;
    QList<Busy> quests;
    const char* expected;
  };
  // Each row asks for a 60-minute block. From 17:30 it would end after 18:00, so the next morning
  // is given; from 07:40 it waits for 09:00.
  const Case cases[] = {
      {"2026-03-10T10:07:00", {}, "2026-03-10T10:15:00"},
      {"2026-03-10T17:30:00", {}, "2026-03-11T09:00:00"},
      {"2026-03-10T07:40:00", {}, "2026-03-10T09:00:00"},
      {"2026-03-10T08:00:00", {{paris("2026-03-10T09:00:00"), 60}}, "2026-03-10T10:00:00"},
      {"2026-03-10T08:00:00", {{paris("2026-03-10T09:00:00"), 0}}, "2026-03-10T09:15:00"},
      // A block may end at 18:00 exactly.
      {"2026-03-10T16:50:00", {}, "2026-03-10T17:00:00"},
      // Across the spring change the hours stay on the wall clock.
      {"2026-03-29T08:00:00", {}, "2026-03-29T09:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LinearWorkBlock::nextAvailableStart(c.quests, paris(c.from), 60, kParis), paris(c.expected))
        << c.from;
}

TEST(LinearWorkBlock, TenFullDaysGiveTheNextHalfHour) {
  QList<LinearWorkBlock::Busy> quests;
  // Each quest runs from 08:00 to 19:00 and so covers the whole 09:00 to 18:00 window; the ten of
  // them fill 10 to 19 March.
  for (int day = 0; day < 10; ++day) quests.append({paris("2026-03-10T08:00:00").addDays(day), 11 * 60});
  const QDateTime from = paris("2026-03-10T10:07:00");
  EXPECT_EQ(LinearWorkBlock::nextAvailableStart(quests, from, 60, kParis), std::nullopt);
  EXPECT_EQ(LinearWorkBlock::proposedStart(quests, from, 60, kParis), paris("2026-03-10T10:30:00"));
  // Day eleven does not count.
  quests.removeLast();
  // The removed quest was that of 19 March, the tenth and last day searched, so its 09:00 is free.
  EXPECT_EQ(LinearWorkBlock::proposedStart(quests, from, 60, kParis), paris("2026-03-19T09:00:00"));
}

TEST(LinearWorkBlock, CombineTakesTheDayAndTheClock) {
  // The 30 seconds are dropped, and the date of the second argument plays no part.
  EXPECT_EQ(LinearWorkBlock::combine(paris("2026-03-12T00:00:00"), paris("2026-03-10T09:45:30"), kParis),
            paris("2026-03-12T09:45:00"));
  // 02:30 does not exist on the spring change: the next existing time.
  EXPECT_EQ(LinearWorkBlock::combine(paris("2026-03-29T12:00:00"), paris("2026-03-10T02:30:00"), kParis),
            paris("2026-03-29T03:00:00"));
  // Without a valid day the time comes back unchanged, its own date included.
  EXPECT_EQ(LinearWorkBlock::combine(QDateTime(), paris("2026-03-10T09:45:00"), kParis),
            paris("2026-03-10T09:45:00"));
}

}  // namespace
