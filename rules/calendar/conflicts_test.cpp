/*
 * Checks a 60-minute slot against events placed around it by minute offsets, comparing identifiers
 * in order, then slots of zero and negative length.
 */
#include "rules/calendar/conflicts.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Minutes after 10:00 on an arbitrary day.
Instant at(double minutes) { return Instant{740'000'000.0 + minutes * 60.0}; }

DayEvent event(const char* id, double from, double to, bool allDay = false) {
  DayEvent e;
  e.id = QString::fromLatin1(id);
  e.startDate = at(from);
  e.endDate = at(to);
  e.allDay = allDay;
  return e;
}

QStringList ids(const QList<DayEvent>& events) {
  QStringList out;
  for (const DayEvent& e : events) out << e.id;
  return out;
}

TEST(Conflicts, OverlapIsStrictAndSortedStably) {
  // "after" starts at the slot's end and "before" ends at its start, so both drop out; "late"
  // overlaps by one minute. "early" and "sameStart" begin together and keep their input order.
  const QList<DayEvent> events{
      event("late", 59, 120),           event("after", 60, 120), event("before", -60, 0),
      event("allday", -600, 900, true), event("early", -30, 30), event("sameStart", -30, 5),
  };
  EXPECT_EQ(ids(Conflicts::overlapping(at(0), 60, events)), (QStringList{"early", "sameStart", "late"}));
  EXPECT_TRUE(Conflicts::overlapping(at(0), 0, events).isEmpty());
  EXPECT_TRUE(Conflicts::overlapping(at(0), -5, events).isEmpty());
}

}  // namespace
