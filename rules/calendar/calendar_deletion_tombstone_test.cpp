/*
 * Checks how a remembered deletion hides events that a later load brings back. The helpers build
 * events from ISO strings; the tests then take a tombstone from make or adding through matches to
 * reconcile, which returns the events still shown and the tombstones still kept. The cases on
 * either side of a limit pin the tolerances in time.
 */
#include "rules/calendar/calendar_deletion_tombstone.h"

#include <gtest/gtest.h>

namespace {

Instant at(const char* iso) {
  return Instant::fromDateTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate));
}

// The id is the same for each event built here, so a test can tell events apart only by
// identifier, title and times.
DayEvent event(const char* title, const char* start, const char* end,
               std::optional<QString> uid = std::nullopt) {
  DayEvent e;
  e.id = QStringLiteral("e");
  e.title = QString::fromUtf8(title);
  e.startDate = at(start);
  e.endDate = at(end);
  e.externalIdentifier = uid;
  return e;
}

// The deleted start is 08:30:00. For futureEvents a start one second earlier is still hidden, two
// seconds earlier is not; for thisEvent 59 seconds later is hidden, a full minute is not. The
// later copies end in June, so with equal identifiers the end plays no part.
TEST(CalendarDeletionTombstone, TheSpanDecidesWhichStartsAreHidden) {
  const DayEvent deleted =
      event("Standup", "2025-03-18T08:30:00Z", "2025-03-18T09:00:00Z", QStringLiteral("s@x"));
  const struct {
    EventSpan span;
    const char* start;
    bool hidden;
  } cases[] = {
      {EventSpan::futureEvents, "2025-03-18T08:29:59Z", true},
      {EventSpan::futureEvents, "2025-03-18T08:29:58Z", false},
      {EventSpan::futureEvents, "2025-04-18T08:30:00Z", true},
      {EventSpan::thisEvent, "2025-03-18T08:30:59Z", true},
      {EventSpan::thisEvent, "2025-03-18T08:31:00Z", false},
      {EventSpan::thisEvent, "2025-03-19T08:30:00Z", false},
  };
  for (const auto& c : cases) {
    const auto tombstone = CalendarDeletionTombstone::make(deleted, c.span);
    // A copy whose title changed is the same meeting by its identifier.
    const DayEvent later = event("Standup renamed", c.start, "2025-06-01T00:00:00Z", QStringLiteral("s@x"));
    EXPECT_EQ(tombstone.matches(later), c.hidden) << c.start;
  }
}

// Outer whitespace and case are ignored but accents count. An end 59 seconds off still agrees, one
// 60 seconds off does not.
TEST(CalendarDeletionTombstone, WithoutIdentifiersTitleAndEndMustAgree) {
  const auto tombstone = CalendarDeletionTombstone::make(
      event("  Déjeuner Client\n", "2025-03-18T11:00:00Z", "2025-03-18T12:00:00Z"), EventSpan::thisEvent);
  EXPECT_EQ(tombstone.normalizedTitle, QStringLiteral("déjeuner client"));
  EXPECT_TRUE(tombstone.matches(event("déjeuner CLIENT", "2025-03-18T11:00:00Z", "2025-03-18T12:00:59Z")));
  EXPECT_FALSE(tombstone.matches(event("déjeuner client", "2025-03-18T11:00:00Z", "2025-03-18T12:01:00Z")));
  EXPECT_FALSE(tombstone.matches(event("dejeuner client", "2025-03-18T11:00:00Z", "2025-03-18T12:00:00Z")));
  // An identifier on one side only still compares titles.
  EXPECT_TRUE(tombstone.matches(
      event("Déjeuner client", "2025-03-18T11:00:00Z", "2025-03-18T12:00:00Z", QStringLiteral("u@x"))));
}

TEST(CalendarDeletionTombstone, ReconcileHidesMatchesAndDropsTombstonesThatMatchNothing) {
  const DayEvent a = event("A", "2025-03-18T08:00:00Z", "2025-03-18T09:00:00Z", QStringLiteral("a@x"));
  const DayEvent b = event("B", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z");
  const DayEvent gone = event("Gone", "2025-03-18T12:00:00Z", "2025-03-18T13:00:00Z");
  QList<CalendarDeletionTombstone> tombstones =
      CalendarDeletionTombstone::adding({}, a, EventSpan::thisEvent);
  tombstones = CalendarDeletionTombstone::adding(tombstones, a, EventSpan::thisEvent);
  tombstones = CalendarDeletionTombstone::adding(tombstones, gone, EventSpan::futureEvents);
  ASSERT_EQ(tombstones.size(), 2);  // the same deletion twice leaves one

  // The tombstone of a is kept because it hid something; the one for gone matched neither event
  // and is dropped.
  const auto [shown, kept] = CalendarDeletionTombstone::reconcile({a, b}, tombstones);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].title, QStringLiteral("B"));
  EXPECT_EQ(kept, QList<CalendarDeletionTombstone>{tombstones[0]});

  const auto [all, none] = CalendarDeletionTombstone::reconcile({b}, kept);
  EXPECT_EQ(all.size(), 1);
  EXPECT_TRUE(none.isEmpty());
  // Withdrawing needs the span of the deletion: asking with futureEvents leaves the thisEvent
  // tombstone in place.
  EXPECT_TRUE(CalendarDeletionTombstone::withdrawing(kept, a, EventSpan::thisEvent).isEmpty());
  EXPECT_EQ(CalendarDeletionTombstone::withdrawing(kept, a, EventSpan::futureEvents), kept);
}

}  // namespace
