/*
 * Runs the calendar client against the test bed's scripted backend and checks both directions:
 * what the client sends and what it makes of the answer. A test registers an answer for a method
 * and path, runs a call, then compares the decoded result and the last request. Successful calls
 * go through finish(); failing ones go through decodingPath() for the JSON path at fault, or
 * failureText() for the message. A registered answer serves later calls until another one is
 * registered for the same method and path, so registering has to come before the call it is meant
 * for. Dates without a time are expected at midnight at +01:00, which is why 23:00Z of the day
 * before recurs.
 */
#include "services/clients/kelvara_google_calendar_backend_client.h"

#include <gtest/gtest.h>

#include "rules/calendar/google_date_format.h"
#include "services/backend/backend_endpoint.h"
#include "services/clients/kelvara_asana_backend_client.h"
#include "services/testing/expected_request.h"

namespace {

const QString kConnections = QStringLiteral("/api/google-calendar/connections");
const QString kSync = QStringLiteral("/api/google-calendar/sync");
const QString kEvents = QStringLiteral("/api/google-calendar/events");
// 09:30:00.250 at a fixed offset of 3600 s, so 08:30:00.250Z. The offset and the 250 ms are both
// non-zero on purpose of the checks below: a body that skipped the conversion to UTC or dropped
// the milliseconds would not match.
const QDateTime kStart(QDate(2025, 3, 4), QTime(9, 30, 0, 250), QTimeZone(3600));

class GoogleCalendarClientTest : public ::testing::Test {
 protected:
  // Registers the answer and decodes it in one step. Calling it twice in a test is fine, as the
  // second answer replaces the first.
  GoogleCalendarCache sync(const QByteArray& answer) {
    bed.standin.answer("POST", kSync, StandinAnswer::json(200, answer));
    return finish(google.sync());
  }
  // The failing counterpart of sync(): gives the JSON path where decoding stopped, such as
  // "calendars[0].name".
  QString syncFailurePath(const QByteArray& answer) {
    bed.standin.answer("POST", kSync, StandinAnswer::json(200, answer));
    return decodingPath(google.sync());
  }

  // Has to stay above the client: members are initialised in declaration order, and the client is
  // built from bed.channel.
  StandinTestBed bed;
  KelvaraGoogleCalendarBackendClient google{bed.channel};
};

TEST_F(GoogleCalendarClientTest, TheConfigurationNamesItsScopesAndMayLeaveThePublicFlagOut) {
  // The configuration is complete except for "scopes", so the reported path can only come from
  // that member.
  const QByteArray withoutScopes = R"({"connection":null,"config":{"configured":true,"missing":[]}})";
  bed.standin.answer("GET", kConnections, StandinAnswer::json(200, withoutScopes));
  EXPECT_EQ(decodingPath(google.connectionStatus()), QStringLiteral("config.scopes"));
  // The Asana member reads the very same answer.
  bed.standin.answer("GET", QStringLiteral("/api/asana/connections"),
                     StandinAnswer::json(200, withoutScopes));
  // The temporary client lives until the end of the full expression, so it is still there while
  // finish() runs its call.
  EXPECT_TRUE(finish(KelvaraAsanaBackendClient(bed.channel).connectionStatus()).config);

  // A flag that is absent and one that is null both read as nullopt, while an explicit false stays
  // false. Callers can therefore tell "not stated" from "off".
  const struct {
    const char* config;
    std::optional<bool> publicEnabled;
  } cases[] = {
      {R"({"configured":true,"missing":[],"scopes":["calendar"]})", std::nullopt},
      {R"({"configured":true,"missing":[],"scopes":["calendar"],"publicEnabled":null})", std::nullopt},
      {R"({"configured":true,"missing":[],"scopes":["calendar"],"publicEnabled":false})", false},
      {R"({"configured":true,"missing":[],"scopes":["calendar"],"publicEnabled":true})", true},
  };
  for (const auto& c : cases) {
    // Built without a "connection" member, so these cases also show that a status decodes when no
    // connection is mentioned.
    bed.standin.answer("GET", kConnections,
                       StandinAnswer::json(200, QByteArray(R"({"config":)") + c.config + "}"));
    const GoogleCalendarConnectionStatus status = finish(google.connectionStatus());
    // ASSERT rather than EXPECT, because the next lines dereference the optional.
    ASSERT_TRUE(status.config) << c.config;
    EXPECT_EQ(status.config->publicEnabled, c.publicEnabled) << c.config;
    EXPECT_EQ(status.config->scopes, QStringList{QStringLiteral("calendar")});
  }
  expectLastRequest(bed, {"GET", kConnections, QString(), std::nullopt});
}

TEST_F(GoogleCalendarClientTest, ASyncReturnsTheWholeAnswerInTheBackendsOrder) {
  // The second calendar and the second event leave out their optional members, so one answer
  // covers both the full and the sparse form. "fr#holiday" holds a character that is special in
  // URLs and has to come through decoding unchanged.
  const GoogleCalendarCache cache = sync(R"({
      "connection": {"id": "g1", "accountLabel": "ana@example.com"},
      "calendars": [{"id": "primary", "name": "Ana", "primary": true, "accessRole": "owner"},
                    {"id": "fr#holiday", "name": "Fêtes"}],
      "events": [{"id": "ev1", "calendarId": "primary", "iCalUID": "ev1@google.com",
                  "start": "2025-03-04", "myResponseStatus": "needsAction"},
                 {"id": "ev2", "start": "2025-03-04T09:30:00+01:00"}],
      "syncedAt": "2025-03-04T08:00:00.125Z"})");
  EXPECT_EQ(cache.connection,
            (GoogleCalendarConnection{QStringLiteral("g1"), QStringLiteral("ana@example.com"), {}}));
  // A missing "primary" becomes nullopt, not false; the same goes for the missing access role.
  EXPECT_EQ(cache.calendars,
            (QList<GoogleCalendarRemoteCalendar>{
                {QStringLiteral("primary"), QStringLiteral("Ana"), true, QStringLiteral("owner")},
                {QStringLiteral("fr#holiday"), QStringLiteral("Fêtes"), std::nullopt, std::nullopt}}));
  // Event starts keep the backend's text, whether a bare date or a time with an offset. Nothing is
  // converted here, unlike syncedAt below, which becomes an instant.
  EXPECT_EQ(cache.events,
            (QList<GoogleCalendarRemoteEvent>{
                {QStringLiteral("ev1"), QStringLiteral("primary"), QStringLiteral("ev1@google.com"),
                 QStringLiteral("2025-03-04"), QStringLiteral("needsAction")},
                {QStringLiteral("ev2"), std::nullopt, std::nullopt,
                 QStringLiteral("2025-03-04T09:30:00+01:00"), std::nullopt}}));
  EXPECT_EQ(cache.syncedAt, utc("2025-03-04T08:00:00.125Z"));
  // The nullopt stands for a request without a body, and the QString() for one without a query.
  expectLastRequest(bed, {"POST", kSync, QString(), std::nullopt});
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(30));

  // Follows a sync that returned two calendars and two events, so empty lists here also show that
  // nothing is carried over. An empty list is valid, whereas a missing one fails in the next test.
  const GoogleCalendarCache empty =
      sync(R"({"connection":{"id":"g1"},"calendars":[],"events":[],"syncedAt":"2025-03-04"})");
  EXPECT_TRUE(empty.calendars.isEmpty());
  EXPECT_TRUE(empty.events.isEmpty());
  EXPECT_EQ(empty.syncedAt, utc("2025-03-03T23:00:00Z"));  // midnight in the user's zone
}

TEST_F(GoogleCalendarClientTest, AnIncompleteSyncAnswerFailsAsAWhole) {
  // Each case spoils one member of an otherwise valid answer: a null connection, a missing list, a
  // missing or unreadable syncedAt, or a list entry without a required member. The expected path
  // names that member, with list positions counted from 0.
  const struct {
    const char* answer;
    const char* path;
  } cases[] = {
      {R"({"connection":null,"calendars":[],"events":[],"syncedAt":"2025-03-04"})", "connection"},
      {R"({"connection":{"id":"g1"},"events":[],"syncedAt":"2025-03-04"})", "calendars"},
      {R"({"connection":{"id":"g1"},"calendars":[],"syncedAt":"2025-03-04"})", "events"},
      {R"({"connection":{"id":"g1"},"calendars":[],"events":[]})", "syncedAt"},
      {R"({"connection":{"id":"g1"},"calendars":[],"events":[],"syncedAt":"hier"})", "syncedAt"},
      {R"({"connection":{"id":"g1"},"calendars":[{"id":"c"}],"events":[],"syncedAt":"2025-03-04"})",
       "calendars[0].name"},
      {R"({"connection":{"id":"g1"},"calendars":[],"events":[{"iCalUID":"x"}],"syncedAt":"2025-03-04"})",
       "events[0].id"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(syncFailurePath(QByteArray(c.answer)), QString::fromLatin1(c.path)) << c.answer;
  // Checks the message as well as the path: the member, a colon, then the rule's own text with the
  // rejected value quoted back.
  bed.standin.answer(
      "POST", kSync,
      StandinAnswer::json(200, QByteArray(R"({"connection":{"id":"g1"},"calendars":[],"events":[],
                                                              "syncedAt":"hier"})")));
  EXPECT_EQ(failureText(google.sync()), QStringLiteral("syncedAt: Invalid integration date: hier"));
}

TEST_F(GoogleCalendarClientTest, AMeetEventIsAskedForWithOnlyWhatTheCallerSet) {
  // The answer has no end and no meeting link, and its start is a date without a time.
  bed.standin.answer("POST", kEvents, StandinAnswer::json(200, QByteArray(R"({"event":{
      "id": "ev9", "calendarId": "primary", "title": "Revue", "start": "2025-03-04",
      "htmlLink": "https://calendar.google.com/event?eid=ev9"}})")));
  GoogleCalendarMeetEventRequest bare;
  bare.title = QStringLiteral("Revue");
  // The request carries its times as text, so the caller formats them. kStart becomes
  // "2025-03-04T08:30:00.250Z", and an hour later "2025-03-04T09:30:00.250Z".
  bare.start = GoogleDateFormat::string(kStart);
  bare.end = GoogleDateFormat::string(kStart.addSecs(3600));
  const GoogleCalendarMeetEvent event = finish(google.createMeetEvent(bare));
  // Optional members that were not set are left out of the body altogether, not sent as null. The
  // attendees are the exception: with none given, an empty array is still sent.
  expectLastRequest(bed,
                    {"POST", kEvents, QString(), json(R"({"title":"Revue","start":"2025-03-04T08:30:00.250Z",
                                   "end":"2025-03-04T09:30:00.250Z","attendees":[]})")});
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(30));
  // Here the date-only start does become an instant, unlike the starts in a sync: midnight of 4
  // March at +01:00 is 23:00Z on 3 March. The members the answer lacks are nullopt.
  EXPECT_EQ(event, (GoogleCalendarMeetEvent{
                       QStringLiteral("ev9"), QStringLiteral("primary"), QStringLiteral("Revue"),
                       utc("2025-03-03T23:00:00Z"), std::nullopt,
                       QUrl(QStringLiteral("https://calendar.google.com/event?eid=ev9")), std::nullopt}));

  // Starts from the bare request, so the second body differs from the first only by the members
  // set below.
  GoogleCalendarMeetEventRequest full = bare;
  full.calendarId = QStringLiteral("work");
  full.timeZone = QStringLiteral("Europe/Paris");
  full.location = QStringLiteral("Salle 2");
  full.notes = QStringLiteral("Ordre du jour");
  full.attendees = {QStringLiteral("bo@example.com")};
  // The result is dropped, as only the request matters now; the answer registered above still
  // serves this call.
  finish(google.createMeetEvent(full));
  expectLastRequest(bed, {"POST", kEvents, QString(),
                          json(R"({"calendarId":"work","title":"Revue","start":"2025-03-04T08:30:00.250Z",
                                   "end":"2025-03-04T09:30:00.250Z","timeZone":"Europe/Paris",
                                   "location":"Salle 2","notes":"Ordre du jour","attendees":["bo@example.com"]})")});
}

TEST_F(GoogleCalendarClientTest, AMeetAnswerWithoutItsEventOrWithABadLinkFails) {
  const struct {
    const char* answer;
    const char* path;
  } cases[] = {
      {R"({"id":"ev9"})", "event"},
      {R"({"event":{"id":"ev9","title":"Revue"}})", "event.calendarId"},
      {R"({"event":{"id":"ev9","calendarId":"c","title":"T","meetLink":""}})", "event.meetLink"},
      {R"({"event":{"id":"ev9","calendarId":"c","title":"T","htmlLink":"http://[::1"}})", "event.htmlLink"},
      {R"({"event":{"id":"ev9","calendarId":"c","title":"T","end":"bientôt"}})", "event.end"},
  };
  // A title is enough, since the failures expected here come from decoding the answer and not from
  // the request.
  GoogleCalendarMeetEventRequest request;
  request.title = QStringLiteral("T");
  for (const auto& c : cases) {
    bed.standin.answer("POST", kEvents, StandinAnswer::json(200, QByteArray(c.answer)));
    EXPECT_EQ(decodingPath(google.createMeetEvent(request)), QString::fromLatin1(c.path)) << c.answer;
  }
}

TEST_F(GoogleCalendarClientTest, AMoveSendsUtcMillisecondsWithTheZoneName) {
  // Identifiers are encoded so that they stay one path segment: the space becomes %20 and the
  // slash %2F, while "@" is kept as it is. An unencoded "a/b" would add a segment and name another
  // path.
  const struct {
    const char* calendarId;
    const char* eventId;
    const char* path;
  } cases[] = {
      {"primary", "ev 1", "/api/google-calendar/events/primary/ev%201"},
      {"ana@example.com", "a/b", "/api/google-calendar/events/ana@example.com/a%2Fb"},
  };
  for (const auto& c : cases) {
    // A 204 without a body has to count as success, because the answer is not read.
    bed.standin.answer("PATCH", QString::fromLatin1(c.path), StandinAnswer::empty(204));
    // The zone travels only as a name beside the two times. 45 * 60 s after 08:30:00.250Z is
    // 09:15:00.250Z, and the fixed offset of kStart appears nowhere in the body.
    finish(google.updateEventTime(QString::fromLatin1(c.calendarId), QString::fromLatin1(c.eventId), kStart,
                                  kStart.addSecs(45 * 60), QTimeZone("Europe/Paris")));
    expectLastRequest(bed, {"PATCH", QString::fromLatin1(c.path), QString(),
                            json(R"({"start":"2025-03-04T08:30:00.250Z","end":"2025-03-04T09:15:00.250Z",
                                     "timeZone":"Europe/Paris"})")});
    EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(30));
  }
}

TEST_F(GoogleCalendarClientTest, AnAnswerSendsOnlyItsRawText) {
  const QString path = QStringLiteral("/api/google-calendar/events/primary/ev1");
  // A body of no expected shape, which must not make the call fail.
  bed.standin.answer("PATCH", path, StandinAnswer::json(200, QByteArray(R"({"whatever":[1]})")));
  for (InviteRSVP answer : allCases<InviteRSVP>()) {
    // An empty failure text means that the call succeeded.
    EXPECT_EQ(failureText(google.respond(QStringLiteral("primary"), QStringLiteral("ev1"), answer)),
              QString());
    expectLastRequest(
        bed, {"PATCH", path, QString(), QJsonObject{{QStringLiteral("response"), toString(answer)}}});
    EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(30));
  }
  // The loop compares with toString() itself and would accept a changed wire text, so this line
  // spells one out. It relies on tentative being the last value allCases() yields.
  expectLastRequest(bed, {"PATCH", path, QString(), json(R"({"response":"tentative"})")});
}

TEST_F(GoogleCalendarClientTest, WritesFailWithTheBackendsWordsAndEmptyIdentifiersSendNothing) {
  const QString path = QStringLiteral("/api/google-calendar/events/primary/ev1");
  // One answer serves both writes below, as they share the method and the path.
  bed.standin.answer("PATCH", path, StandinAnswer::json(404, QByteArray(R"({"error":"gone"})")));
  EXPECT_EQ(
      failureText(google.respond(QStringLiteral("primary"), QStringLiteral("ev1"), InviteRSVP::accepted)),
      QStringLiteral("gone (404)"));
  EXPECT_EQ(failureText(google.updateEventTime(QStringLiteral("primary"), QStringLiteral("ev1"), kStart,
                                               kStart, QTimeZone("Europe/Paris"))),
            QStringLiteral("gone (404)"));
  // An HTML body holds no error text to quote, so the message falls back to a generic one with the
  // status.
  bed.standin.answer("POST", kEvents, StandinAnswer::text(502, "<html>", "text/html"));
  EXPECT_EQ(failureText(google.createMeetEvent({})), QStringLiteral("Backend Kelvara HTTP 502 (502)"));

  // Empties the log first, so that the final check speaks only of the two calls in between.
  bed.standin.clearLog();
  // One call has an empty calendar identifier and the other an empty event identifier, so both
  // segments of the path are covered.
  EXPECT_THROW(finish(google.respond(QString(), QStringLiteral("ev1"), InviteRSVP::declined)),
               BackendPathError);
  EXPECT_THROW(finish(google.updateEventTime(QStringLiteral("primary"), QString(), kStart, kStart,
                                             QTimeZone("Europe/Paris"))),
               BackendPathError);
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

}  // namespace
