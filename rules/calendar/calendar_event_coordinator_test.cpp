/*
 * Runs reconcile on small sets of local events and pipeline items and checks which copies become
 * one occurrence and whose fields survive. The two builders give defaults that would match by
 * title and time; a test then sets identifiers, anchors or providers to steer the match into one
 * pass or the other. A result of one occurrence means the copies merged, one more means the item
 * was appended. Merges are also recognised by the surviving id and by the presence of a target.
 */
#include "rules/calendar/calendar_event_coordinator.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

Instant at(const char* iso) {
  return Instant::fromDateTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate));
}

// The anchor equals the start, as for an occurrence that was not moved. It matters only once an
// identifier is set, because the title pass does not look at anchors.
DayEvent local(const char* id, const char* title, const char* start, const char* end) {
  DayEvent e;
  e.id = QString::fromLatin1(id);
  e.title = QString::fromUtf8(title);
  e.startDate = at(start);
  e.endDate = at(end);
  e.calendarID = QStringLiteral("work");
  e.occurrenceAnchor = e.startDate;
  return e;
}

// Fills in what an item needs to become a calendar event with a target. The event id is the item
// id behind a prefix, so p1 gives g-p1 and a test can tell which item a target came from. No
// iCalUID is set; tests of the identifier pass add one afterwards.
IntegrationPipelineItem googleItem(const char* id, const char* title, const char* start, const char* end) {
  IntegrationPipelineItem item;
  item.id = QString::fromLatin1(id);
  item.provider = QStringLiteral("google-calendar");
  item.kind = QStringLiteral("calendar");
  item.status = QStringLiteral("scheduled");
  item.placements = {QStringLiteral("calendar.grid")};
  item.title = QString::fromUtf8(title);
  item.startsAt = QDateTime::fromString(QString::fromLatin1(start), Qt::ISODate);
  item.endsAt = QDateTime::fromString(QString::fromLatin1(end), Qt::ISODate);
  item.calendarEvent = IntegrationCalendarEvent{QStringLiteral("primary"),
                                                QStringLiteral("g-") + item.id,
                                                std::nullopt,
                                                std::nullopt,
                                                std::nullopt,
                                                std::nullopt};
  return item;
}

// Titles differ and the ends are 30 minutes apart, so the title pass would refuse this pair: the
// merge proves that the identifier alone is enough.
TEST(CalendarEventCoordinator, AGoogleCopyOfALocalEventMergesIntoIt) {
  DayEvent mine = local("ek1", "Revue produit", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z");
  mine.externalIdentifier = QStringLiteral("uid-1@example.com");
  mine.attendees = 2;
  mine.attendeeEmails = {QStringLiteral("zoe@example.com"), QStringLiteral("alice@example.com")};
  mine.url = QStringLiteral("https://local.example.com");
  IntegrationPipelineItem item =
      googleItem("p1", "Product review", "2025-03-18T10:00:00Z", "2025-03-18T10:30:00Z");
  item.calendarEvent->iCalUID = QStringLiteral("uid-1@example.com");
  item.url = QStringLiteral("https://calendar.google.com/event?eid=1");
  // The source label reaches the merged event as an attendee e-mail. The union then has three
  // addresses while the attendee count stays 2, since the count is the larger of the two and is
  // not recomputed from the list.
  item.sourceLabel = QStringLiteral("bob@example.com");

  const CalendarEventSnapshot snapshot = CalendarEventCoordinator::reconcile({mine}, {item}, kParis);
  ASSERT_EQ(snapshot.occurrences.size(), 1);
  const DayEvent& merged = snapshot.occurrences[0].dayEvent;
  EXPECT_EQ(merged.id, QStringLiteral("ek1"));
  EXPECT_EQ(merged.title, QStringLiteral("Revue produit"));
  EXPECT_EQ(merged.endDate, at("2025-03-18T11:00:00Z"));
  EXPECT_EQ(merged.calendarID, QStringLiteral("work"));
  EXPECT_EQ(merged.url, QStringLiteral("https://calendar.google.com/event?eid=1"));
  EXPECT_EQ(merged.attendees, 2);
  EXPECT_EQ(merged.attendeeEmails,
            (QStringList{QStringLiteral("alice@example.com"), QStringLiteral("bob@example.com"),
                         QStringLiteral("zoe@example.com")}));
  ASSERT_TRUE(snapshot.occurrences[0].googleTarget);
  EXPECT_EQ(snapshot.occurrences[0].googleTarget->eventId, QStringLiteral("g-p1"));
}

// Both local events carry the item's identifier. Monday's anchor lies a day from the item's and is
// ruled out, which leaves Tuesday as the single hit at index 1.
TEST(CalendarEventCoordinator, OccurrencesOfASeriesNeedTheirAnchorsToMatch) {
  DayEvent monday = local("s", "Standup", "2025-03-17T08:30:00Z", "2025-03-17T09:00:00Z");
  DayEvent tuesday = local("s", "Standup", "2025-03-18T08:30:00Z", "2025-03-18T09:00:00Z");
  monday.externalIdentifier = tuesday.externalIdentifier = QStringLiteral("series@example.com");
  IntegrationPipelineItem item =
      googleItem("p2", "Standup (Google)", "2025-03-18T08:30:00Z", "2025-03-18T09:00:00Z");
  item.calendarEvent->iCalUID = QStringLiteral("series@example.com");

  // The item's anchor is its start: it picks Tuesday.
  auto snapshot = CalendarEventCoordinator::reconcile({monday, tuesday}, {item}, kParis);
  ASSERT_EQ(snapshot.occurrences.size(), 2);
  EXPECT_TRUE(snapshot.occurrences[1].googleTarget);
  EXPECT_FALSE(snapshot.occurrences[0].googleTarget);

  // Without anchors both stay candidates: no match, the copy is appended.
  monday.occurrenceAnchor.reset();
  tuesday.occurrenceAnchor.reset();
  snapshot = CalendarEventCoordinator::reconcile({monday, tuesday}, {item}, kParis);
  ASSERT_EQ(snapshot.occurrences.size(), 3);
  EXPECT_EQ(snapshot.occurrences[2].dayEvent.id, QStringLiteral("integration:p2"));
}

// No identifiers are set, so title, start and end decide. A start 59.9 seconds off merges and one
// exactly 60 seconds off does not; capitals and trailing whitespace are ignored, a missing accent
// is not.
TEST(CalendarEventCoordinator, TitlePassMatchesWithinAMinuteIgnoringCaseButNotAccents) {
  const struct {
    const char* localTitle;
    const char* start;
    bool merges;
  } cases[] = {
      {"Réunion produit", "2025-03-18T10:00:59.900Z", true},
      {"Réunion produit", "2025-03-18T10:01:00Z", false},
      {"RÉUNION PRODUIT \n", "2025-03-18T10:00:00Z", true},
      {"Reunion produit", "2025-03-18T10:00:00Z", false},
  };
  for (const auto& c : cases) {
    DayEvent mine = local("ek", c.localTitle, c.start, "2025-03-18T11:00:00Z");
    const IntegrationPipelineItem item =
        googleItem("p", "réunion produit", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z");
    const auto snapshot = CalendarEventCoordinator::reconcile({mine}, {item}, kParis);
    EXPECT_EQ(snapshot.occurrences.size(), c.merges ? 1 : 2) << c.localTitle << " " << c.start;
  }
}

// Title, start and end are equal, so the pair would merge if the title pass did not skip events
// that both have an identifier.
TEST(CalendarEventCoordinator, DifferentIdentifiersNeverMatchByTitle) {
  DayEvent mine = local("ek", "Sync", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z");
  mine.externalIdentifier = QStringLiteral("a@example.com");
  IntegrationPipelineItem item = googleItem("p", "Sync", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z");
  item.calendarEvent->iCalUID = QStringLiteral("b@example.com");
  EXPECT_EQ(CalendarEventCoordinator::reconcile({mine}, {item}, kParis).occurrences.size(), 2);
}

// With no local events, the first item is appended and becomes the occurrence that the second
// merges into, matching by title without regard to case.
TEST(CalendarEventCoordinator, OtherProvidersMergeWithoutTargetAndPipelineCopiesMergeAmongThemselves) {
  IntegrationPipelineItem first = googleItem("g", "Atelier", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z");
  IntegrationPipelineItem outlook =
      googleItem("o", "atelier", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z");
  outlook.provider = QStringLiteral("microsoft-calendar");
  outlook.url = QStringLiteral("https://outlook.example.com/1");
  IntegrationPipelineItem task = googleItem("t", "Atelier", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z");
  task.kind = QStringLiteral("task");

  const auto snapshot = CalendarEventCoordinator::reconcile({}, {first, outlook, task}, kParis);
  ASSERT_EQ(snapshot.occurrences.size(), 1);
  EXPECT_EQ(snapshot.occurrences[0].dayEvent.id, QStringLiteral("integration:g"));
  // The link comes from the copy merged last, while the id and the target stay those of the first.
  EXPECT_EQ(snapshot.occurrences[0].dayEvent.url, QStringLiteral("https://outlook.example.com/1"));
  ASSERT_TRUE(snapshot.occurrences[0].googleTarget);
  // Had the task been taken for an event with a target, its g-t would have replaced g-g here. The
  // occurrence count alone would not show it, as the task has the same title and times.
  EXPECT_EQ(snapshot.occurrences[0].googleTarget->eventId, QStringLiteral("g-g"));
}

// Local events are not compared with each other: these two agree in title and times and still stay
// apart, in input order.
TEST(CalendarEventCoordinator, WithoutPipelineItemsTheEventsStayAsTheyAre) {
  const QList<DayEvent> events = {local("a", "A", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z"),
                                  local("b", "A", "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z")};
  const auto snapshot = CalendarEventCoordinator::reconcile(events, {}, kParis);
  ASSERT_EQ(snapshot.occurrences.size(), 2);
  EXPECT_EQ(snapshot.occurrences[1].dayEvent.id, QStringLiteral("b"));
  EXPECT_FALSE(snapshot.occurrences[0].googleTarget);
}

}  // namespace
