/*
 * Drives the store's moves against a fake calendar and checks what reaches that calendar, the
 * shown quests and the status line. Each test builds its own fixture, fills the shown list through
 * a week load or by hand, then calls optimisticMove, reschedule or both. An optimistic move
 * changes the shown list alone, while a reschedule writes or refuses and may reload. The
 * assertions use that difference to tell a reloaded list from one that was merely edited.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "data/testing/quest_store_fixture.h"

namespace {

// Blocks until the coroutine has finished, reload included, so the assertions after it see the
// final state. No receipt is passed, so these moves record nothing to undo.
void reschedule(QuestStoreFixture& f, const Quest& quest, const char* start, qint64 minutes) {
  QCoro::waitFor(f.store->reschedule(quest, Instant::fromDateTime(at(start)), minutes));
}

}  // namespace

TEST(QuestStoreMoves, AnOptimisticMoveChangesOnlyTheOccurrenceShownAtItsStart) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  // Two occurrences of one repeating event share their id.
  const Quest tuesday = questAt("quest_r", "2025-03-18T09:00:00+01:00", 30);
  const Quest wednesday = questAt("quest_r", "2025-03-19T09:00:00+01:00", 30);
  store.setQuests({tuesday, wednesday});
  QSignalSpy published(&store, &QuestStore::questsChanged);

  // The id matches both quests, so the start decides: 09:00 on the 19th skips Tuesday and rewrites
  // the second entry to 11:00 and 45 minutes.
  store.optimisticMove("quest_r", wednesday.startDate, Instant::fromDateTime(at("2025-03-19T11:00:00+01:00")),
                       45);
  ASSERT_EQ(published.count(), 1);
  EXPECT_EQ(store.quests().first().startDate, tuesday.startDate);
  EXPECT_EQ(store.quests().last().startDate, Instant::fromDateTime(at("2025-03-19T11:00:00+01:00")));
  EXPECT_EQ(store.quests().last().durationMin, 45);
  EXPECT_EQ(store.quests().last().rawTitle, QStringLiteral("quest_r"));

  // A start that no shown quest has, or an all-day quest, changes nothing.
  store.setAllDayQuests({questAt("quest_day", "2025-03-18T00:00:00+01:00", 1440)});
  // Drops the signals counted so far, so the zero below speaks for the next two calls alone.
  published.clear();
  store.optimisticMove("quest_r", Instant::fromDateTime(at("2025-03-20T09:00:00+01:00")), tuesday.startDate,
                       10);
  // Id and start both match an all-day quest here, yet nothing moves because the search covers
  // only the timed list.
  store.optimisticMove("quest_day", store.allDayQuests().first().startDate, tuesday.startDate, 10);
  EXPECT_EQ(published.count(), 0);
}

TEST(QuestStoreMoves, ARescheduleSavesTheOccurrenceAloneAndReloads) {
  QuestStoreFixture f;
  StoreEvent tuesday = storeEvent("work/r", "Stand-up", "2025-03-18T08:00:00Z", "2025-03-18T08:30:00Z");
  tuesday.recurs = true;
  StoreEvent wednesday = tuesday;
  wednesday.start = at("2025-03-19T08:00:00Z");
  // Names the occurrence by its planned time. The move changes start and end on a copy of the
  // event, so the write must still carry 08:00 here while its start becomes 10:00.
  wednesday.occurrenceDate = wednesday.start;
  wednesday.end = at("2025-03-19T08:30:00Z");
  f.calendars->setEvents({tuesday, wednesday});
  QuestStore& store = f.make();
  f.loadWeek();
  ASSERT_EQ(store.quests().size(), 2);

  // A zero duration still ends a minute after the start.
  reschedule(f, store.quests().last(), "2025-03-19T10:00:00Z", 0);
  ASSERT_EQ(f.calendars->writes().size(), 1);
  const FakeEventStore::Write write = f.calendars->writes().first();
  EXPECT_EQ(write.span, EventSpan::thisEvent);
  EXPECT_EQ(write.event.occurrenceDate, wednesday.occurrenceDate);
  EXPECT_EQ(write.event.start, at("2025-03-19T10:00:00Z"));
  EXPECT_EQ(write.event.end, at("2025-03-19T10:01:00Z"));
  // No optimistic move was made, so the new start can only come from the reload that follows the
  // write.
  EXPECT_EQ(store.quests().last().startDate, Instant::fromDateTime(at("2025-03-19T10:00:00Z")));
  EXPECT_EQ(store.quests().first().startDate, Instant::fromDateTime(tuesday.start));
}

TEST(QuestStoreMoves, AFailedSaveIsReportedAndTheReloadPutsTheQuestBack) {
  QuestStoreFixture f;
  f.calendars->setEvents({storeEvent("work/e", "Dentiste", "2025-03-18T08:00:00Z", "2025-03-18T09:00:00Z")});
  QuestStore& store = f.make();
  f.loadWeek();
  // A copy taken before the optimistic move, so it keeps the 08:00 start that the last assertion
  // compares with.
  const Quest quest = store.quests().first();
  store.optimisticMove(quest.id, quest.startDate, Instant::fromDateTime(at("2025-03-18T12:00:00Z")), 60);
  f.calendars->failNextWrite(
      EventStoreError(EventStoreError::Kind::readOnly, QStringLiteral("lecture seule")));

  // The list already shows 12:00 at this point. The refused write leaves the calendar at 08:00,
  // and the reload after the error brings that start back.
  reschedule(f, quest, "2025-03-18T12:00:00Z", 60);
  EXPECT_EQ(store.statusLine(), QStringLiteral("Échec du déplacement\u00A0: lecture seule"));
  EXPECT_EQ(store.quests().first().startDate, quest.startDate);
}

TEST(QuestStoreMoves, QuestsWithoutAWritableSourceAreRefusedOnTheStatusLine) {
  IntegrationPipelineItem google;
  google.id = QStringLiteral("g1");
  google.provider = QStringLiteral("google-calendar");
  google.providerItemId = QStringLiteral("ev1");
  google.calendarEvent = IntegrationCalendarEvent{};
  google.calendarEvent->calendarId = QStringLiteral("primary");
  google.calendarEvent->eventId = QStringLiteral("ev1");
  IntegrationPipelineItem outlook;
  outlook.id = QStringLiteral("o1");
  outlook.provider = QStringLiteral("microsoft-calendar");
  outlook.providerItemId = QStringLiteral("AAMk");

  const struct {
    const char* questID;
    const char* status;
    // Whether the path ends in a reload; the demo refusal only sets the status line.
    bool reloads;
  } cases[] = {
      // Without a backend wired, the connected calendars' moves fail.
      {"quest_integration:g1", "Échec du déplacement Google Calendar\u00A0: aucun backend Kelvara n'est configuré",
       true},
      {"quest_integration:o1",
       "Échec du déplacement Outlook Calendar\u00A0: aucun backend Kelvara n'est configuré", true},
      {"quest_m1", "Cette quête de démo ne peut pas être déplacée.", false},
  };
  for (const auto& c : cases) {
    QuestStoreFixture f;
    f.integrations.itemList = {google, outlook};
    QuestStore& store = f.make();
    f.loadWeek();
    const Quest quest = questAt(c.questID, "2025-03-18T09:00:00+01:00", 30);
    // Set after the load, which would otherwise replace it. Its survival then shows whether the
    // reschedule reloaded.
    store.setQuests({quest});

    reschedule(f, quest, "2025-03-18T10:00:00+01:00", 30);
    EXPECT_EQ(store.statusLine(), QString::fromUtf8(c.status)) << c.questID;
    // None of the three paths may fall through to a write in the local calendar.
    EXPECT_TRUE(f.calendars->writes().isEmpty()) << c.questID;
    // Only a reload drops the quest set by hand.
    const bool kept = std::any_of(store.quests().cbegin(), store.quests().cend(), [&](const Quest& q) {
      return q.id == quest.id && q.startDate == quest.startDate;
    });
    EXPECT_EQ(kept, !c.reloads) << c.questID;
  }
}
