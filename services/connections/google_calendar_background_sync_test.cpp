/*
 * Checks on virtual time when passes run, which backend calls they cost and which quest window
 * they leave. The fixture joins real Google Calendar, pipeline and quest stores to fake backends
 * that record their calls and can hold answers back. A test advances the scheduler or awaits
 * refreshNow(), then compares the recorded calls and the window.
 */
#include "services/connections/google_calendar_background_sync.h"

#include <gtest/gtest.h>

#include "data/testing/quest_store_fixture.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/calendar_time.h"
#include "services/connections/testing/connection_test_bed.h"
#include "services/connections/testing/fake_connection_backends.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/testing/fake_integration_pipeline_client.h"

namespace {

using std::chrono::seconds;

// The loop over a Google Calendar store, a pipeline store and a quest store
// that share one clock and virtual time.
struct BackgroundSyncTest : ::testing::Test {
  // Declared first because the pipeline and the Google store below are built from its clock and
  // preferences.
  QuestStoreFixture f;
  RecordingUrlOpener opener;
  FakeGoogleCalendarBackend google;
  FakeIntegrationPipelineClient pipelineClient;
  IntegrationPipelineStore pipeline{pipelineClient, f.clock, f.preferences};
  GoogleCalendarStore store{google, {f.preferences, f.clock, opener}, pipeline};
  std::unique_ptr<GoogleCalendarBackgroundSync> loop;

  BackgroundSyncTest() {
    // Built here so that the quest store reads this fixture's pipeline. It must precede the loop,
    // which keeps a reference to *f.store.
    f.store = std::make_unique<QuestStore>(QuestStore::Services{*f.calendars, f.preferences, f.cloud, f.clock,
                                                                f.scheduler, pipeline, f.notifier});
    loop = std::make_unique<GoogleCalendarBackgroundSync>(store, pipeline, *f.store, f.clock, f.scheduler);
  }
  // The loop refers to the stores, so it goes while they still exist.
  ~BackgroundSyncTest() override { loop.reset(); }

  // Changes only what the fake backend will answer; the store learns of the link at its next
  // status read or sync.
  void linkGoogle() {
    google.status.connection = GoogleCalendarConnection{QStringLiteral("g"), std::nullopt, {}};
  }
  qsizetype statusReads() const { return google.statusCalls.size(); }
  // The hold is lifted before the release, so later status reads answer at once as well.
  void releaseStatus() {
    google.heldStatusCalls.hold = false;
    google.heldStatusCalls.release();
  }
};

TEST_F(BackgroundSyncTest, OneLoopItsFirstPassAtOnceTheNextAMinuteAfterThePreviousEnded) {
  google.heldStatusCalls.hold = true;
  loop->start();
  loop->start();
  EXPECT_TRUE(loop->isRunning());
  EXPECT_EQ(statusReads(), 1);
  // A slow pass delays the next one.
  f.scheduler.advance(std::chrono::minutes(5));
  // The next pass is scheduled only when the previous one ends, so five minutes with the status
  // held back add no read.
  EXPECT_EQ(statusReads(), 1);
  releaseStatus();
  // The minute counts from the release: 59 seconds are too few, and the one after makes 60.
  f.scheduler.advance(seconds(59));
  EXPECT_EQ(statusReads(), 1);
  f.scheduler.advance(seconds(1));
  EXPECT_EQ(statusReads(), 2);
  f.scheduler.advance(seconds(60));
  EXPECT_EQ(statusReads(), 3);
}

TEST_F(BackgroundSyncTest, WithGoogleNotLinkedAPassOnlyReadsItsStatus) {
  loop->start();
  f.scheduler.advance(seconds(120));
  // Passes at 0, 60 and 120 seconds make three reads.
  EXPECT_EQ(statusReads(), 3);
  EXPECT_TRUE(pipelineClient.fetches.isEmpty());
  EXPECT_EQ(f.store->currentInterval(), std::nullopt);

  // Nor when the status read fails, even just after a sync linked it.
  run(store.syncNow());
  // A successful sync connects the store by itself, so the failing read below starts from a linked
  // state and has to undo it.
  EXPECT_TRUE(store.isConnected());
  google.statusFailure = std::make_exception_ptr(std::runtime_error("hors ligne"));
  run(loop->refreshNow());
  EXPECT_TRUE(pipelineClient.fetches.isEmpty());
}

TEST_F(BackgroundSyncTest, APassReloadsTheWindowOnScreenWhenItHoldsTodayElseTheOneAroundToday) {
  linkGoogle();
  // The user looks at last month: the pass loads 120 days around today.
  const DateInterval february{Instant::fromDateTime(at("2025-02-01T00:00:00+01:00")),
                              Instant::fromDateTime(at("2025-03-01T00:00:00+01:00"))};
  // February holds neither today nor a day the user turned to, since no viewed date is set yet.
  f.load(february, QStringLiteral("Février"));
  run(loop->refreshNow());
  f.idle();
  const QDateTime today = CalendarTime::startOfDay(f.clock.now(), f.clock.timeZone());
  // The end is the midnight that closes the 120th day ahead, hence 121: 120 days back, today and
  // 120 days ahead make 241 days.
  const DateInterval around{Instant::fromDateTime(CalendarTime::addingDays(today, -120, f.clock.timeZone())),
                            Instant::fromDateTime(CalendarTime::addingDays(today, 121, f.clock.timeZone()))};
  EXPECT_EQ(f.store->currentInterval(), around);
  EXPECT_EQ(pipelineClient.fetches.size(), 1);
  EXPECT_TRUE(pipelineClient.fetches.first().force);

  // The week on screen holds today: that week again, under its label, with
  // what changed since.
  f.loadWeek();
  // The events change after the week was loaded, so the new title can show up only if the pass
  // reads the calendar again.
  f.calendars->setEvents({storeEvent(QStringLiteral("new"), QStringLiteral("Dentiste"),
                                     "2025-03-18T15:00:00+01:00", "2025-03-18T16:00:00+01:00")});
  run(loop->refreshNow());
  f.idle();
  EXPECT_EQ(f.store->currentInterval(), f.week());
  EXPECT_EQ(f.store->currentLabel(), QStringLiteral("Semaine"));
  EXPECT_EQ(QuestStoreFixture::titles(f.store->quests()), QStringList{QStringLiteral("Dentiste")});

  // A page turned to February holds its window there: the pass reads that
  // window again rather than emptying the page.
  f.store->setViewedDate(at("2025-02-10T09:00:00+01:00"));
  // 10 February lies inside this window. The viewed date is what differs from the first case,
  // where the same window gave way to the one around today.
  f.load(february, QStringLiteral("Février"));
  run(loop->refreshNow());
  f.idle();
  EXPECT_EQ(f.store->currentInterval(), february);
  EXPECT_EQ(f.store->currentLabel(), QStringLiteral("Février"));
}

TEST_F(BackgroundSyncTest, ThePassOfTheAppBecomingActiveDuringALoopPassCostsOneMoreForcedFetch) {
  linkGoogle();
  pipelineClient.heldFetchCalls.hold = true;
  loop->start();
  // The loop's pass has finished its status read and now waits in the held fetch.
  EXPECT_EQ(pipelineClient.heldFetches(), 1);
  // Kept as a task and not awaited yet, because it cannot finish while the fetch is held.
  QCoro::Task<> active = loop->refreshNow();
  EXPECT_EQ(statusReads(), 2);
  // The second pass has asked for its forced refresh too, but no new fetch starts while the first
  // is running.
  EXPECT_EQ(pipelineClient.fetches.size(), 1);
  pipelineClient.heldFetchCalls.hold = false;
  pipelineClient.release();
  run(std::move(active));
  f.idle();
  // The held fetch and a single follow-up, which has to be forced as well.
  ASSERT_EQ(pipelineClient.fetches.size(), 2);
  EXPECT_TRUE(pipelineClient.fetches.at(1).force);
}

}  // namespace
