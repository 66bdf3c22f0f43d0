// The pipeline store handed to the quest store, as the application does: a
// linked calendar's event becomes a quest of the week beside the user's own.
#include <gtest/gtest.h>

#include "data/testing/quest_store_fixture.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/testing/fake_integration_pipeline_client.h"

namespace {

// An item for the calendar grid, with a start but no end. The providerItemId differs from the id
// ("ev-g1" for "g1"), so a test can tell which of the two a quest was named after.
IntegrationPipelineItem googleEvent(const QString& id, const QString& title, const char* start) {
  IntegrationPipelineItem item;
  item.id = id;
  item.provider = QStringLiteral("google-calendar");
  item.providerItemId = QStringLiteral("ev-") + id;
  item.kind = QStringLiteral("calendar");
  item.title = title;
  item.status = QStringLiteral("scheduled");
  item.startsAt = at(start);
  item.sourceLabel = QStringLiteral("Work");
  item.placements = {QStringLiteral("calendar.grid")};
  return item;
}

TEST(PipelineInTheQuestStore, ALinkedGoogleEventShowsAsAQuestInTheWeek) {
  QuestStoreFixture f;
  f.calendars->setEvents({storeEvent(QStringLiteral("mine"), QStringLiteral("Dentiste"),
                                     "2025-03-19T15:00:00+01:00", "2025-03-19T16:00:00+01:00")});
  FakeIntegrationPipelineClient client;
  IntegrationPipelineItem task =
      googleEvent(QStringLiteral("t1"), QStringLiteral("Écrire"), "2025-03-18T11:00:00+01:00");
  // The same placement and a time in the same week, but another kind: a task must not appear as a
  // quest, so its title is missing from the list below.
  task.kind = QStringLiteral("task");
  client.answer.items = {
      googleEvent(QStringLiteral("g1"), QStringLiteral("Standup"), "2025-03-18T10:00:00+01:00"), task};
  client.answer.summary.total = 2;
  IntegrationPipelineStore pipeline(client, f.clock, f.preferences);
  // Loads the items first, so they are there when the quest store reads the week.
  QCoro::waitFor(pipeline.refresh(true));

  f.store = std::make_unique<QuestStore>(
      QuestStore::Services{*f.calendars, f.preferences, f.cloud, f.clock, f.scheduler, pipeline, f.notifier});
  QuestStore& store = *f.store;
  f.loadWeek();
  EXPECT_EQ(QuestStoreFixture::titles(store.quests()),
            (QStringList{QStringLiteral("Standup"), QStringLiteral("Dentiste")}));
  const Quest& standup = store.quests().first();
  EXPECT_EQ(standup.id, QStringLiteral("quest_integration:g1"));
  EXPECT_EQ(standup.startDate, Instant::fromDateTime(at("2025-03-18T10:00:00+01:00")));
  EXPECT_EQ(standup.durationMin, 45);
  EXPECT_EQ(pipeline.item(standup.id)->id, QStringLiteral("g1"));

  // The calendar ID is made of the item's provider and source label; toggling it hides the linked
  // calendar and leaves the user's own event.
  QCoro::waitFor(store.toggleCalendar(QStringLiteral("integration:google-calendar:Work")));
  f.idle();
  EXPECT_EQ(QuestStoreFixture::titles(store.quests()), QStringList{QStringLiteral("Dentiste")});
  // f outlives client and pipeline, which are declared after it, so the quest store has to go
  // before the pipeline it refers to.
  f.store.reset();
}

}  // namespace
