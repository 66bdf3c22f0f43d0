/*
 * Checks which events count as repeats, which one survives, and that a list without repeats comes
 * back without a copy. Events are built with just an id, title and times, and results are compared
 * by id.
 */
#include "rules/quest/day_event.h"

#include <gtest/gtest.h>

namespace {

DayEvent event(const QString& id, const QString& title, double start, double end) {
  DayEvent e;
  e.id = id;
  e.title = title;
  e.startDate = Instant{start};
  e.endDate = Instant{end};
  return e;
}

QStringList idsOf(const QList<DayEvent>& events) {
  QStringList ids;
  for (const auto& e : events) ids << e.id;
  return ids;
}

// "d" differs in calendar and location and writes its accent as a separate mark, yet it is
// dropped. Half a second in the start keeps "f", and one more letter keeps "g".
TEST(DayEvent, DuplicatesShareTrimmedLowerCasedCanonicalTitleStartAndEnd) {
  DayEvent otherCalendar = event("d", QStringLiteral("  Re\u0301union\n"), 100, 200);
  otherCalendar.calendarID = QStringLiteral("work");
  otherCalendar.location = QStringLiteral("Salle 3");
  const QList<DayEvent> events = {
      event("a", QStringLiteral("Réunion "), 100, 200), event("b", QStringLiteral("réunion"), 100, 200),
      event("c", QStringLiteral("Réunion"), 100, 200),  otherCalendar,
      event("e", QStringLiteral("Réunion"), 100, 201),  event("f", QStringLiteral("Réunion"), 100.5, 201),
      event("g", QStringLiteral("Réunions"), 100, 200),
  };
  EXPECT_EQ(idsOf(deduplicatedByContent(events)), (QStringList{"a", "e", "f", "g"}));
}

TEST(DayEvent, DifferentEndsAreKeptAndEmptyStaysEmpty) {
  const QList<DayEvent> events = {event("a", QStringLiteral("Réunion "), 100, 200),
                                  event("b", QStringLiteral("réunion"), 100, 300),
                                  event("c", QStringLiteral("Réunion"), 100, 400)};
  const QList<DayEvent> kept = deduplicatedByContent(events);
  EXPECT_EQ(idsOf(kept), (QStringList{"a", "b", "c"}));
  // Nothing dropped, nothing copied: a window holds tens of thousands.
  EXPECT_TRUE(kept.isSharedWith(events));
  // An empty list must pass through without any key being read.
  EXPECT_TRUE(deduplicatedByContent({}).isEmpty());
}

}  // namespace
