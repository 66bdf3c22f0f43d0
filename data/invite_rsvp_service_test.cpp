/*
 * Checks how invitation answers are queued, kept, matched to Google events and written to calendar
 * files, with fakes in place of the backend, clock, stores and integrations. The base fixture
 * wires one service to these fakes and can open another on the same preferences, which stands for
 * a restart. The derived fixture adds calendar files whose attendee status can be read back. Tests
 * run the coroutines to their end with QCoro::waitFor, or hold the backend and step through its
 * answers, then compare the results with what was sent, recorded and stored.
 */
#include "data/invite_rsvp_service.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "data/fake_google_calendar_rsvp_client.h"
#include "data/kingdom_actor_identity_store.h"
#include "data/own_addresses.h"
#include "data/testing/invitation_calendar.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/clock/manual_clock.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/preferences/memory_preferences.h"

namespace {

constexpr InviteRSVP accepted = InviteRSVP::accepted;
constexpr InviteRSVP declined = InviteRSVP::declined;
constexpr InviteRSVP tentative = InviteRSVP::tentative;

// An empty string leaves the optional field unset instead of setting it to empty text. This is how
// the tests get events without a calendar, UID, start or status.
GoogleCalendarRemoteEvent googleEvent(const char* id, const char* calendar, const char* uid,
                                      const char* start, const char* status) {
  GoogleCalendarRemoteEvent e;
  e.id = QString::fromLatin1(id);
  if (*calendar) e.calendarId = QString::fromLatin1(calendar);
  if (*uid) e.iCalUID = QString::fromLatin1(uid);
  if (*start) e.start = QString::fromLatin1(start);
  if (*status) e.myResponseStatus = QString::fromLatin1(status);
  return e;
}

// Runs what is due on this thread until `done` holds; a bounded number of
// turns, no waiting on the wall clock.
bool settle(const std::function<bool()>& done) {
  for (int turn = 0; turn < 500 && !done(); ++turn) QCoreApplication::processEvents();
  // Asks once more after the last turn, so a condition met by that turn still counts as success.
  return done();
}

// Gives the same digits as the end of respondedKey for the instants used here, so expected keys
// can be spelled out.
QString seconds(const QDateTime& instant) { return QString::number(instant.toSecsSinceEpoch()); }

// The service keeps references to the fakes, so a test can change them after construction and the
// next call sees it. Being declared last, the service is destroyed before the fakes in this
// struct.
struct InviteRSVPServiceTest : ::testing::Test {
  MemoryPreferences preferences;
  ManualClock clock{at("2025-03-10T08:00:00Z"), QTimeZone("Europe/Paris")};
  FakeEventStore calendars;
  FakeGoogleCalendarRSVPClient client;
  FixedIntegrations google;
  std::unique_ptr<InviteRSVPService> service;

  InviteRSVPServiceTest() {
    google.googleConnected = true;
    service = open();
  }

  // Opens a second service on the same preferences: it restores what the first one stored, as
  // after a restart.
  std::unique_ptr<InviteRSVPService> open() {
    return std::make_unique<InviteRSVPService>(client, preferences, clock, calendars, google);
  }
  // For tests whose invitations live in another store than the fixture's fake one.
  std::unique_ptr<InviteRSVPService> open(EventStore& store) {
    return std::make_unique<InviteRSVPService>(client, preferences, clock, store, google);
  }
  // Reads the preference itself, to tell what would survive a restart from what the service holds
  // in memory.
  QVariantMap stored() const {
    return preferences.mapValue(QString::fromLatin1(InviteRSVPService::kRespondedKey))
        .value_or(QVariantMap());
  }
  QList<InviteRSVP> requested() const {
    QList<InviteRSVP> out;
    for (const auto& r : client.requests()) out.append(r.response);
    return out;
  }
};

const GoogleCalendarEventTarget kTarget{QStringLiteral("work"), QStringLiteral("evt1")};

// Each case makes its calls before the backend answers the first of them, then compares what was
// sent, what the callers got and what was kept.
TEST_F(InviteRSVPServiceTest, AnswersForOneOccurrenceGoOneAfterTheOtherAndTheLastOneStands) {
  // Ends in a start one day after the clock, so an answer stored beforehand passes the seven-day
  // cutoff when the service restores it.
  const QString occurrence = QStringLiteral("quest_abc|") + seconds(at("2025-03-11T09:00:00Z"));
  const QString stateKey = InviteRSVPService::googleKey(kTarget, occurrence);
  const struct {
    const char* name;
    // Stored before the service is built, as if answered in an earlier run.
    std::optional<InviteRSVP> recorded;
    QList<InviteRSVP> calls;     // in quick succession
    // One entry per request expected to reach the backend, not per call: accepting twice needs
    // one, an answer already recorded needs none.
    QList<bool> backend;         // its answers, in order
    QList<InviteRSVP> requests;  // what reached it
    QList<bool> results;
    // What stays recorded. A refused accept after a recorded decline leaves the decline in place.
    std::optional<InviteRSVP> ends;
  } cases[] = {
      {"accept twice", std::nullopt, {accepted, accepted}, {true}, {accepted}, {true, true}, accepted},
      {"accept then decline",
       std::nullopt,
       {accepted, declined},
       {true, true},
       {accepted, declined},
       {true, true},
       declined},
      {"accept, decline, accept",
       std::nullopt,
       {accepted, declined, accepted},
       {true, true, true},
       {accepted, declined, accepted},
       {true, true, true},
       accepted},
      {"already recorded", accepted, {accepted}, {}, {}, {true}, accepted},
      {"a failure after a recorded decline", declined, {accepted}, {false}, {accepted}, {false}, declined},
      {"a refused answer, then another",
       std::nullopt,
       {tentative, declined},
       {false, true},
       {tentative, declined},
       {false, true},
       declined},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGoogleCalendarRSVPClient backend;
    // Holding keeps the first request open while the others are made. Answered at once, it would
    // be finished before the second call, and sharing and queuing would go untested.
    backend.setHolding(true);
    MemoryPreferences prefs;
    if (c.recorded) {
      // Has to come before the service is constructed, which is when the preference is read.
      prefs.set(QString::fromLatin1(InviteRSVPService::kRespondedKey),
                QVariantMap{{stateKey, ::toString(*c.recorded)}});
    }
    FixedIntegrations link;
    link.googleConnected = true;
    InviteRSVPService answers(backend, prefs, clock, calendars, link);
    std::vector<QCoro::Task<bool>> calls;
    // The tasks start when called, so all the answers are queued in this order before any result
    // is awaited.
    for (const InviteRSVP answer : c.calls) calls.push_back(answers.respond(answer, kTarget, occurrence));
    for (const bool ok : c.backend) {
      // A queued request reaches the backend some event loop turns after the one before it is
      // answered, hence the wait.
      ASSERT_TRUE(settle([&] { return backend.held() > 0; }));
      // Two held requests would mean that a later answer did not wait for the earlier one and
      // could be overtaken by it.
      EXPECT_EQ(backend.held(), 1) << "one request at a time";
      backend.answerNext(ok);
    }
    QList<bool> results;
    // Collected in call order, so a shared outcome shows up once for each caller: accepting twice
    // gives true, true.
    for (QCoro::Task<bool>& call : calls) results.append(QCoro::waitFor(std::move(call)));
    QList<InviteRSVP> requests;
    for (const auto& r : backend.requests()) {
      requests.append(r.response);
      EXPECT_EQ(GoogleCalendarEventTarget({r.calendarId, r.eventId}), kTarget);
    }
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(answers.optimisticResponse(kTarget, occurrence), c.ends);
    QVariantMap kept;
    if (c.ends) kept.insert(stateKey, ::toString(*c.ends));
    // Compares the whole map, so a stray key fails the case as well as a wrong answer.
    EXPECT_EQ(prefs.mapValue(QString::fromLatin1(InviteRSVPService::kRespondedKey)).value_or(QVariantMap()),
              kept);
    // Answering a known target does no warm-up, so these syncs all come from accepted sends: three
    // for accept, decline, accept, one when the first of two is refused.
    EXPECT_EQ(link.googleSyncs, c.backend.count(true)) << "a sync after each answer the backend took";
    // Nothing is left on its way: the answer now recorded costs no request.
    if (c.ends) {
      // The backend is still holding, so a request sent here would stay unanswered and waitFor
      // would not return.
      EXPECT_TRUE(QCoro::waitFor(answers.respond(*c.ends, kTarget, occurrence)));
      EXPECT_EQ(backend.requests().size(), c.requests.size());
    }
  }
}

// The clock stands at 10 March 08:00, so starts up to 3 March 08:00 are dropped. Of the six
// entries, the one of 2 March goes, as do the one ending in 0, the one with an unknown answer and
// the one whose start is no number.
TEST_F(InviteRSVPServiceTest, KeptAnswersLastSevenDaysAfterTheirOccurrence) {
  const QDateTime now = clock.now();
  preferences.set(QString::fromLatin1(InviteRSVPService::kRespondedKey),
                  QVariantMap{
                      {QStringLiteral("old@x|") + seconds(now.addDays(-8)), QStringLiteral("accepted")},
                      {QStringLiteral("recent@x|") + seconds(now.addDays(-6)), QStringLiteral("declined")},
                      {QStringLiteral("google|work|evt|quest_x|") + seconds(now.addDays(-1)),
                       QStringLiteral("tentative")},
                      {QStringLiteral("nostart@x|0"), QStringLiteral("accepted")},
                      {QStringLiteral("future@x|") + seconds(now.addDays(2)), QStringLiteral("maybe")},
                      {QStringLiteral("future@x|soon"), QStringLiteral("accepted")},
                  });
  service = open();
  const QVariantMap kept{
      {QStringLiteral("recent@x|") + seconds(now.addDays(-6)), QStringLiteral("declined")},
      {QStringLiteral("google|work|evt|quest_x|") + seconds(now.addDays(-1)), QStringLiteral("tentative")},
  };
  EXPECT_EQ(service->responded().size(), 2);
  EXPECT_EQ(stored(), kept) << "rewritten without what was dropped";

  // An answer given now, and one without a start, after a restart eight days later.
  google.googleEvents = {googleEvent("evt", "work", "evt@x", "2025-03-10T09:00:00Z", "needsAction")};
  EXPECT_TRUE(
      QCoro::waitFor(service->respond(accepted, QStringLiteral("evt@x"), at("2025-03-10T09:00:00Z"))));
  // Without a start no distance is finite, so the event is picked by its needsAction status; the
  // answer is kept under "evt@x|0".
  EXPECT_TRUE(QCoro::waitFor(service->respond(declined, QStringLiteral("evt@x"), std::nullopt)));
  // The two restored entries plus the two new ones; the UID with a start and the same UID without
  // one are separate keys.
  EXPECT_EQ(stored().size(), 4);
  // This short-lived service drops the key ending in 0 and also rewrites the shared preference.
  EXPECT_EQ(open()->responded().size(), 3) << "a key without a start goes at any restart";
  // The cutoff moves to 11 March 08:00, past the newest kept start, 10 March 09:00.
  clock.advance(std::chrono::hours(24 * 8));
  service = open();
  EXPECT_TRUE(service->responded().isEmpty());
  EXPECT_TRUE(stored().isEmpty());
}

// The first entry is valid and lies in the future, yet it is lost too, because the second holds a
// number.
TEST_F(InviteRSVPServiceTest, AnyValueThatIsNotTextSpoilsTheKeptAnswers) {
  const QVariantMap odd{
      {QStringLiteral("a@x|") + seconds(clock.now().addDays(1)), QStringLiteral("accepted")},
      {QStringLiteral("b@x|") + seconds(clock.now().addDays(1)), 3}};
  preferences.set(QString::fromLatin1(InviteRSVPService::kRespondedKey), odd);
  service = open();
  EXPECT_TRUE(service->responded().isEmpty());
}

TEST_F(InviteRSVPServiceTest, FindsTheGoogleEventBehindAnOccurrence) {
  // The order matters: with no start within reach, the first event with needsAction wins, else the
  // first of the list. w3 writes 14:00 UTC with an offset, "nocal" has no calendar, "solo123" has
  // no UID and matches by id and domain, and the start of "o1" is no date.
  google.googleEvents = {
      googleEvent("w1", "work", "series@google.com", "2025-03-03T14:00:00Z", "accepted"),
      googleEvent("w2", "work", "series@google.com", "2025-03-10T14:00:00Z", "needsAction"),
      googleEvent("w3", "work", "series@google.com", "2025-03-17T15:00:00+01:00", "needsAction"),
      googleEvent("nocal", "", "series@google.com", "2025-03-24T14:00:00Z", "needsAction"),
      googleEvent("solo123", "perso", "", "2025-03-12", "accepted"),
      googleEvent("o1", "work", "other@google.com", "demain", "declined"),
      googleEvent("o2", "work", "other@google.com", "2025-03-05T09:00:00Z", "accepted"),
  };
  // Traced: 14:01:00 is 60 s from w3 and 13:58:30 is 90 s from w1, so both match by start. At
  // 14:02:30, w1 is 150 s away, so w2 wins as the first awaiting an answer. Neither "other" event
  // awaits one, so without a start the first, o1, is taken, while its exact start finds o2.
  const struct {
    const char* identifier;
    const char* start;    // "" for none
    const char* domain;   // "" for the default
    const char* eventId;  // "" for none
  } cases[] = {
      {"series@google.com", "2025-03-17T14:01:00Z", "", "w3"},
      {"series@google.com", "2025-03-03T13:58:30Z", "", "w1"},
      {"series@google.com", "2025-03-03T14:02:30Z", "", "w2"},  // 150 s away: no match
      {"series@google.com", "", "", "w2"},
      {"series@google.com", "2025-03-24T14:00:00Z", "", "w2"},  // only on a calendar-less event
      {"other@google.com", "", "", "o1"},
      {"other@google.com", "2025-03-05T09:00:00Z", "", "o2"},
      {"solo123@google.com", "2025-03-11T23:00:00Z", "", "solo123"},
      {"solo123@example.org", "", "", ""},
      {"solo123@example.org", "", "example.org", "solo123"},
      {"solo123@google.com", "", "example.org", ""},
      {"unknown@google.com", "", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.identifier) + " " + c.start + " " + c.domain);
    if (*c.domain) {
      preferences.set(QString::fromLatin1(InviteRSVPService::kGoogleEventDomainKey),
                      QString::fromLatin1(c.domain));
    } else {
      preferences.remove(QString::fromLatin1(InviteRSVPService::kGoogleEventDomainKey));
    }
    const auto target = service->googleTarget(
        QString::fromLatin1(c.identifier), *c.start ? std::optional<QDateTime>(at(c.start)) : std::nullopt);
    // An empty id in the table stands for no target at all.
    EXPECT_EQ(target ? target->eventId : QString(), QString::fromLatin1(c.eventId));
  }
  EXPECT_FALSE(service->googleTarget(std::nullopt, std::nullopt));
}

TEST_F(InviteRSVPServiceTest, AnExternalIdentifierIsAnsweredThroughGoogleAfterASyncWhenNeeded) {
  // No events are there at first, so the answer can succeed only if the warm-up sync runs before
  // the lookup.
  google.googleEventsAfterSync = {
      {googleEvent("w3", "work", "series@google.com", "2025-03-17T14:00:00Z", "needsAction")}};
  const QDateTime start = at("2025-03-17T14:00:00Z");
  EXPECT_TRUE(QCoro::waitFor(service->respond(tentative, QStringLiteral("series@google.com"), start)));
  EXPECT_EQ(client.requests(), (QList<FakeGoogleCalendarRSVPClient::Request>{
                                   {QStringLiteral("work"), QStringLiteral("w3"), tentative}}));
  EXPECT_EQ(google.googleSyncs, 2) << "the warm-up, then the sync after the answer";
  EXPECT_EQ(service->responded().value(QStringLiteral("series@google.com|") + seconds(start)), tentative);
  StoreEvent occurrence;
  occurrence.uid = QStringLiteral("series@google.com");
  // 900 ms later is still the same whole second, so the lookup builds the key under which the
  // answer was recorded.
  occurrence.start = start.addMSecs(900);
  EXPECT_EQ(service->optimisticResponse(occurrence), tentative) << "whole seconds toward zero";
  EXPECT_EQ(service->googleTarget(occurrence),
            (GoogleCalendarEventTarget{QStringLiteral("work"), QStringLiteral("w3")}));

  // No identifier, or no event: false, nothing sent.
  occurrence.uid.clear();
  EXPECT_FALSE(service->optimisticResponse(occurrence));
  EXPECT_FALSE(QCoro::waitFor(service->respond(accepted, occurrence)));
  EXPECT_FALSE(QCoro::waitFor(service->respond(accepted, std::optional<QString>(), start)));
  // The events are loaded by now, so this fails for want of a match and adds no sync.
  EXPECT_FALSE(QCoro::waitFor(service->respond(accepted, QStringLiteral("nobody@google.com"), start)));
  // With no events left, the missing connection is the one thing that holds the warm-up back.
  google.googleConnected = false;
  google.googleEvents.clear();
  EXPECT_FALSE(QCoro::waitFor(service->respond(accepted, QStringLiteral("series@google.com"), start)));
  EXPECT_EQ(client.requests().size(), 1);
  EXPECT_EQ(google.googleSyncs, 2) << "no warm-up while Google Calendar is not connected";
}

// Tests that answer in these files open the service on calendar.store; the service built by the
// base fixture works on the fake `calendars` instead.
struct InviteRSVPFileTest : InviteRSVPServiceTest {
  InvitationCalendar calendar;
  const QString kickoff = QStringLiteral("work/kickoff.ics");
  // Sets the user's own addresses. They are read anew for each answer, so this works before or
  // after the service is opened.
  void alias(const char* text) {
    preferences.set(QString::fromLatin1(KingdomActorIdentityStore::kEmailAliasesKey),
                    QString::fromLatin1(text));
  }
};

// The two cases reach the same attendee from different preferences; the second also differs in
// letter case and has spaces and a line break around the address.
TEST_F(InviteRSVPFileTest, AnInvitationInTheCalendarFilesIsAnsweredInItsFile) {
  const struct {
    const char* aliases;    // the identity aliases, or none
    const char* organizer;  // "invite.organizerEmail", or none
  } cases[] = {{"perso@ailleurs.fr, moi@perso.fr", nullptr}, {nullptr, " Moi@Perso.FR\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aliases ? c.aliases : c.organizer);
    // Fresh files and preferences for each case, so the second one cannot pass on what the first
    // one wrote.
    InvitationCalendar files;
    MemoryPreferences prefs;
    if (c.aliases)
      prefs.set(QString::fromLatin1(KingdomActorIdentityStore::kEmailAliasesKey),
                QString::fromLatin1(c.aliases));
    if (c.organizer)
      prefs.set(QString::fromLatin1(OwnAddresses::kOrganizerEmailKey), QString::fromLatin1(c.organizer));
    InviteRSVPService answers(client, prefs, clock, *files.store, google);
    const StoreEvent occurrence = files.occurrence(kickoff, at("2025-03-04T09:00:00Z"));
    EXPECT_TRUE(answers.canAnswerInFile(occurrence));
    EXPECT_TRUE(QCoro::waitFor(answers.respond(accepted, occurrence)));
    EXPECT_EQ(files.partstats(kickoff).value(QString()).value(QStringLiteral("mailto:Moi@Perso.fr")),
              QStringLiteral("ACCEPTED"));
    EXPECT_EQ(answers.optimisticResponse(occurrence), accepted);
    // Recorded under the UID and start even though the answer went to the file, as the Google
    // route does for an occurrence.
    EXPECT_EQ(answers.responded().keys(),
              QStringList{QStringLiteral("kickoff-2025@exemple.fr|") + seconds(at("2025-03-04T09:00:00Z"))});
  }
  EXPECT_TRUE(client.requests().isEmpty());
  // The file route returns before the warm-up, so there is no sync even though Google is connected
  // and has no events.
  EXPECT_EQ(google.googleSyncs, 0);
}

TEST_F(InviteRSVPFileTest, AnOccurrenceOfASeriesIsFoundByItsUidAndStart) {
  alias("moi@orga.example");
  service = open(*calendar.store);
  const QDateTime third = at("2025-03-17T14:00:00Z");
  // 90 s off the occurrence's start, within the 120 s allowed; the status below is read for the
  // third occurrence of the series.
  EXPECT_TRUE(QCoro::waitFor(
      service->respond(declined, QStringLiteral("weekly-2025@exemple.fr"), third.addSecs(90))));
  EXPECT_EQ(calendar.partstats(QStringLiteral("work/weekly.ics"))
                .value(QStringLiteral("20250317T140000Z"))
                .value(QStringLiteral("mailto:moi@orga.example")),
            QStringLiteral("DECLINED"));
  // The key holds the start that was asked for, 90 s late, not the one found in the file.
  EXPECT_EQ(
      service->responded().value(QStringLiteral("weekly-2025@exemple.fr|") + seconds(third.addSecs(90))),
      declined);
}

TEST_F(InviteRSVPFileTest, WithoutTheUsersAttendeeOrAWritableCalendarItIsGooglesOrNobodys) {
  alias("moi@perso.fr");
  calendar.readOnlyShared();
  service = open(*calendar.store);
  // The first file has no attendee with the user's address; the second lies in the calendar made
  // read-only above.
  for (const auto& [file, start] : {std::pair{"work/stranger.ics", "2025-03-05T09:00:00Z"},
                                    std::pair{"shared/board.ics", "2025-03-06T09:00:00Z"}}) {
    SCOPED_TRACE(file);
    // Compared byte by byte after the answer, to show that a refused file is left as it was.
    const QByteArray before = calendar.read(QString::fromLatin1(file));
    const StoreEvent occurrence = calendar.occurrence(QString::fromLatin1(file), at(start));
    EXPECT_FALSE(service->canAnswerInFile(occurrence));
    // Not a failed write, so the Google route is tried as well; it finds no event and gives false.
    EXPECT_FALSE(QCoro::waitFor(service->respond(accepted, occurrence)));
    EXPECT_EQ(calendar.read(QString::fromLatin1(file)), before);
  }
  EXPECT_TRUE(service->responded().isEmpty());
  EXPECT_TRUE(client.requests().isEmpty());

  // With a Google event behind it, the answer goes there.
  google.googleEvents = {
      googleEvent("b1", "work", "board-2025@exemple.fr", "2025-03-06T09:00:00Z", "needsAction")};
  EXPECT_TRUE(QCoro::waitFor(service->respond(
      accepted, calendar.occurrence(QStringLiteral("shared/board.ics"), at("2025-03-06T09:00:00Z")))));
  EXPECT_EQ(client.requests().size(), 1);
}

TEST_F(InviteRSVPFileTest, AFailedWriteAnswersFalseAndRecordsNothing) {
  alias("moi@perso.fr");
  // Uses the fixture's fake store, which can be told to fail a write, so the service built by the
  // base fixture fits here.
  calendars.setCalendars({calendarNamed(QStringLiteral("work"), QStringLiteral("Travail"))});
  StoreEvent e = storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Revue"), "2025-03-11T09:00:00Z",
                            "2025-03-11T10:00:00Z");
  e.attendees = {{QStringLiteral("Moi"), QStringLiteral("mailto:moi@perso.fr")}};
  calendars.setEvents({e});
  // A matching Google event is present on purpose: were a failed write passed on, the request
  // would reach the client and show below.
  google.googleEvents = {googleEvent("a", "work", "work/a.ics@test", "2025-03-11T09:00:00Z", "needsAction")};
  calendars.failNextWrite(EventStoreError(EventStoreError::Kind::io, QStringLiteral("disque plein")));
  EXPECT_FALSE(QCoro::waitFor(service->respond(accepted, e)));
  EXPECT_FALSE(service->optimisticResponse(e));
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_TRUE(client.requests().isEmpty()) << "a refused write is not sent elsewhere";
  // The failure applied to one write, and the failed request left the chain, so the same answer is
  // tried afresh and goes through.
  EXPECT_TRUE(QCoro::waitFor(service->respond(accepted, e)));
  EXPECT_EQ(service->optimisticResponse(e), accepted);
}

}  // namespace
