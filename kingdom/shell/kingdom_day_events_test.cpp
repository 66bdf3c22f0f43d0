/*
 * Files two occurrences of one weekly quest and checks that each leads to its own appointment.
 */
#include "kingdom/shell/kingdom_day_events.h"

#include <gtest/gtest.h>

#include <QTimeZone>


namespace {

// Occurrences share the id and differ only in their start, so a lookup by id alone could not tell
// them apart.
Quest occurrence(int day) {
  Quest quest;
  quest.id = QStringLiteral("quest_weekly");
  quest.startDate = Instant::fromDateTime(QDateTime(QDate(2026, 3, day), QTime(9, 0), QTimeZone("Europe/Paris")));
  return quest;
}

TEST(KingdomDayEvents, EachOccurrenceOfARepeatingQuestFindsItsOwnAppointment) {
  KingdomRealmSnapshot snapshot;
  for (const int day : {2, 9}) {
    DayEvent event;
    event.id = QStringLiteral("standup-%1").arg(day);
    snapshot.dayEventsByQuestID.insert(occurrence(day), event);
  }
  const struct {
    int day;
    // The 16th has no appointment filed, so sharing the id with the other two must not yield one
    // of theirs.
    const char* event;  // none: no appointment
  } cases[] = {{2, "standup-2"}, {9, "standup-9"}, {16, nullptr}};
  for (const auto& c : cases) {
    const DayEvent* found = kingdomDayEventOf(snapshot, occurrence(c.day));
    if (!c.event) {
      EXPECT_EQ(found, nullptr) << c.day;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.day;
    EXPECT_EQ(found->id, QString::fromLatin1(c.event));
  }
}

}  // namespace
