// The quest store's writes to the connected calendars as the application
// wires them: the backend clients over the loopback stand-in, the pipeline
// store for the items and their refresh, the Google link for its sync.
#include <gtest/gtest.h>

#include "data/testing/quest_store_fixture.h"
#include "services/clients/kelvara_google_calendar_backend_client.h"
#include "services/clients/kelvara_microsoft_backend_client.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/testing/fake_integration_pipeline_client.h"
#include "services/testing/expected_request.h"

namespace {

using Cue = PeonVoicePlaying::Cue;

// A link that is connected but has no events of its own, so a sync leaves no trace except the
// count, and the grid's meetings come from the pipeline alone.
class CountingGoogleLink : public GoogleCalendarLink {
 public:
  int syncs = 0;
  bool isConnected() const override { return true; }
  QList<GoogleCalendarRemoteEvent> events() const override { return {}; }
  bool canCreateGoogleMeet() const override { return true; }
  QCoro::Task<> syncNow() override {
    ++syncs;
    co_return;
  }
};

// A meeting of the connected calendar on the grid, with its event.
IntegrationPipelineItem calendarItem(const char* id, const char* provider, const char* eventId,
                                     const char* title, const char* start, const char* end) {
  IntegrationPipelineItem item = pipelineEvent(QString::fromLatin1(id), QString::fromUtf8(title), start, end);
  item.provider = QString::fromLatin1(provider);
  item.providerItemId = QString::fromLatin1(eventId);
  item.sourceLabel = QStringLiteral("Work");
  // The tests' Google path is built from this pair, calendar then event; the Outlook path holds
  // the event id alone.
  item.calendarEvent = IntegrationCalendarEvent{QStringLiteral("primary"), QString::fromLatin1(eventId)};
  return item;
}

// The order of the members matters: the backend clients refer to the bed's channel, and the
// pipeline store to the fake client and to the fixture's clock and preferences, so those must be
// built first.
struct BackendWrites {
  StandinTestBed bed;
  KelvaraGoogleCalendarBackendClient google{bed.channel};
  KelvaraMicrosoftBackendClient microsoft{bed.channel};
  QuestStoreFixture f;
  FakeIntegrationPipelineClient client;
  IntegrationPipelineStore pipeline{client, f.clock, f.preferences};
  CountingGoogleLink link;

  explicit BackendWrites(std::function<QCoro::Task<>()> postUpdateSync = {}) {
    client.answer.items = {calendarItem("g1", "google-calendar", "evt/1", "Revue",
                                        "2025-03-18T10:00:00+01:00", "2025-03-18T10:30:00+01:00"),
                           calendarItem("o1", "microsoft-calendar", "AAMkAG1", "Point",
                                        "2025-03-19T10:00:00+01:00", "2025-03-19T10:30:00+01:00")};
    client.answer.summary.total = 2;
    pipeline.useGoogleCalendar(link);
    // This first refresh puts the two meetings in the pipeline before the quest store is built. It
    // also counts as a fetch, so in the tests one fetch means that nothing was refreshed since,
    // and two that a move caused a refresh.
    QCoro::waitFor(pipeline.refresh(true));
    QuestStore::Services services{*f.calendars, f.preferences, f.cloud,   f.clock,
                                  f.scheduler,  pipeline,      f.notifier};
    services.googleBackend = &google;
    services.googleMeet = &google;
    services.microsoftBackend = &microsoft;
    services.voice = &f.voice;
    // Left empty by default, in which case a Google move syncs through the link.
    services.googlePostUpdateSync = std::move(postUpdateSync);
    f.store = std::make_unique<QuestStore>(std::move(services));
    f.loadWeek();
  }

  // Gives a copy, so a quest taken before a move still holds its old start afterwards. ADD_FAILURE
  // is used because the fatal ASSERT macros need a function returning void; the empty quest only
  // lets the test go on.
  Quest quest(const QString& id) const {
    for (const Quest& q : f.store->quests())
      if (q.id == id) return q;
    ADD_FAILURE() << "no quest " << id.toStdString();
    return Quest();
  }

  void move(const Quest& q, const char* to, qint64 minutes) {
    QCoro::waitFor(f.store->reschedule(q, Instant::fromDateTime(at(to)), minutes));
  }
};

// The event id is "evt/1": its slash must go out as %2F, or it would split the id into two path
// segments.
const QString kGooglePath = QStringLiteral("/api/google-calendar/events/primary/evt%2F1");

}  // namespace

TEST(QuestStoreBackendWrites, AGoogleMovePatchesTheEventThenSyncsRefreshesAndReloads) {
  BackendWrites w;
  w.bed.standin.answer("PATCH", kGooglePath, StandinAnswer::empty(204));
  const Quest revue = w.quest(QStringLiteral("quest_integration:g1"));

  // A length of 0 minutes is sent as one minute, so the event runs from 09:00 to 09:01 UTC; 10:00
  // at +01:00 is that same 09:00.
  w.move(revue, "2025-03-12T10:00:00+01:00", 0);
  expectLastRequest(w.bed, {"PATCH", kGooglePath, QString(),
                            json(R"({"start":"2025-03-12T09:00:00.000Z","end":"2025-03-12T09:01:00.000Z",
                                     "timeZone":"Europe/Paris"})")});
  EXPECT_EQ(w.f.voice.cues, QList<Cue>{Cue::changed});
  EXPECT_EQ(w.link.syncs, 1);
  ASSERT_EQ(w.client.fetches.size(), 2);
  EXPECT_TRUE(w.client.fetches.last().force);
}

// The sync handed to the services replaces both the link's sync and the pipeline refresh: the
// count of fetches stays at the one made by the constructor.
TEST(QuestStoreBackendWrites, AGoogleMoveWithItsOwnSyncRunsThatInstead) {
  int ran = 0;
  BackendWrites w([&ran]() -> QCoro::Task<> {
    ++ran;
    co_return;
  });
  w.bed.standin.answer("PATCH", kGooglePath, StandinAnswer::empty(204));
  w.move(w.quest(QStringLiteral("quest_integration:g1")), "2025-03-12T10:00:00+01:00", 30);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(w.link.syncs, 0);
  EXPECT_EQ(w.client.fetches.size(), 1);
}

TEST(QuestStoreBackendWrites, ARefusedGoogleMoveIsReportedAndTheQuestGoesBack) {
  BackendWrites w;
  w.bed.standin.answer("PATCH", kGooglePath,
                       StandinAnswer::json(401, QByteArray(R"({"error":"invalid key"})")));
  const Quest revue = w.quest(QStringLiteral("quest_integration:g1"));
  // Shows the quest at 14:00 before the backend has agreed, as the state the refusal has to undo.
  // `revue` was copied beforehand, so it still has the 10:00 start that the last check expects
  // back.
  w.f.store->optimisticMove(revue.id, revue.startDate, Instant::fromDateTime(at("2025-03-18T14:00:00+01:00")),
                            30);

  w.move(revue, "2025-03-18T14:00:00+01:00", 30);
  EXPECT_EQ(w.f.store->statusLine(),
            QStringLiteral("Échec du déplacement Google Calendar\u00A0: invalid key (401)"));
  EXPECT_TRUE(w.f.voice.cues.isEmpty());
  EXPECT_EQ(w.link.syncs, 0);
  EXPECT_EQ(w.client.fetches.size(), 1);
  EXPECT_EQ(w.quest(revue.id).startDate, revue.startDate);
}

TEST(QuestStoreBackendWrites, AMoveDuringARunningRefreshAddsOneForcedPass) {
  BackendWrites w;
  w.bed.standin.answer("PATCH", kGooglePath, StandinAnswer::empty(204));
  const Quest revue = w.quest(QStringLiteral("quest_integration:g1"));
  // Set only now: held any earlier, the constructor's own refresh would wait for a release that
  // never comes.
  w.client.heldFetchCalls.hold = true;
  QCoro::Task<> running = w.pipeline.refresh(false);
  ASSERT_EQ(w.client.heldFetches(), 1);

  // The move's refresh returns at once: the running one owes a forced pass.
  w.move(revue, "2025-03-18T14:00:00+01:00", 30);
  EXPECT_EQ(w.client.fetches.size(), 2);
  // The hold is lifted before the release, so that only the fetch already waiting needs letting go
  // and the pass owed after it runs straight through. That pass is the third fetch, after the
  // constructor's and the held one, and it is forced although the running refresh was not.
  w.client.heldFetchCalls.hold = false;
  w.client.release();
  QCoro::waitFor(std::move(running));
  ASSERT_EQ(w.client.fetches.size(), 3);
  EXPECT_TRUE(w.client.fetches.last().force);
}

TEST(QuestStoreBackendWrites, AnOutlookMovePatchesTheEventAndRefreshesWithoutAGoogleSync) {
  BackendWrites w;
  const QString path = QStringLiteral("/api/microsoft/calendar/events/AAMkAG1");
  w.bed.standin.answer("PATCH", path, StandinAnswer::empty(204));

  // Outlook gets other keys than Google, times without milliseconds and no time zone: 09:00 UTC
  // and 30 minutes give an end of 09:30.
  w.move(w.quest(QStringLiteral("quest_integration:o1")), "2025-03-12T09:00:00Z", 30);
  expectLastRequest(w.bed, {"PATCH", path, QString(),
                            json(R"({"startsAt":"2025-03-12T09:00:00Z","endsAt":"2025-03-12T09:30:00Z"})")});
  EXPECT_EQ(w.f.voice.cues, QList<Cue>{Cue::changed});
  EXPECT_EQ(w.link.syncs, 0);
  ASSERT_EQ(w.client.fetches.size(), 2);
  EXPECT_TRUE(w.client.fetches.last().force);
}

TEST(QuestStoreBackendWrites, AMeetEventAsksGoogleForTheEventWithoutCalendarOrAttendees) {
  BackendWrites w;
  w.bed.standin.answer("POST", QStringLiteral("/api/google-calendar/events"),
                       StandinAnswer::json(200, QByteArray(R"({"event":{"id":"m1","calendarId":"primary",
                         "title":"Atelier","meetLink":"https://meet.example/m1"}})")));
  EditedEvent edited;
  edited.title = QStringLiteral("Atelier");
  edited.start = at("2025-03-19T14:00:00+01:00");
  edited.durationMin = 90;
  edited.wantsGoogleMeet = true;

  // The 90 minutes from 14:00 at +01:00 become 13:00 to 14:30 UTC. The list of attendees is sent
  // even though it is empty, and no calendar is named.
  const std::optional<QString> created = QCoro::waitFor(w.f.store->createEvent(edited));
  expectLastRequest(w.bed, {"POST", QStringLiteral("/api/google-calendar/events"), QString(),
                            json(R"({"title":"Atelier","start":"2025-03-19T13:00:00.000Z",
                                     "end":"2025-03-19T14:30:00.000Z","timeZone":"Europe/Paris",
                                     "attendees":[]})")});
  ASSERT_TRUE(created);
  EXPECT_EQ(w.f.store->statusLine(), QStringLiteral("Google Meet créé\u00A0: https://meet.example/m1"));
  // The meeting is also written once to the fixture's calendars, with the link from Google's
  // answer as its address.
  ASSERT_EQ(w.f.calendars->writes().size(), 1);
  EXPECT_EQ(w.f.calendars->writes().first().event.url, QStringLiteral("https://meet.example/m1"));
}
