#include "services/clients/kelvara_microsoft_backend_client.h"

#include <gtest/gtest.h>

#include "services/backend/backend_endpoint.h"
#include "services/testing/expected_request.h"

namespace {

// One hour ahead of UTC and 250 ms past the second, so a skipped conversion or a kept fraction
// would both show in the expected body.
const QDateTime kStart(QDate(2025, 3, 4), QTime(9, 30, 0, 250), QTimeZone(3600));

class MicrosoftClientTest : public ::testing::Test {
 protected:
  StandinTestBed bed;
  // Declared after the bed because members are built in order and the client takes the bed's
  // channel.
  KelvaraMicrosoftBackendClient microsoft{bed.channel};
};

TEST_F(MicrosoftClientTest, AnEventMoveSendsBothTimesInUtcWholeSeconds) {
  // The space and the slash must be percent-encoded to keep the identifier in one segment; dots
  // and "=" pass unchanged.
  const struct {
    const char* eventId;
    const char* path;
  } cases[] = {
      {"A B", "/api/microsoft/calendar/events/A%20B"},
      {"a/b", "/api/microsoft/calendar/events/a%2Fb"},
      {"AAMk..=", "/api/microsoft/calendar/events/AAMk..="},
  };
  for (const auto& c : cases) {
    bed.standin.answer("PATCH", QString::fromLatin1(c.path), StandinAnswer::empty(204));
    EXPECT_EQ(failureText(
                  microsoft.updateEventTime(QString::fromLatin1(c.eventId), kStart, kStart.addSecs(30 * 60))),
              QString())
        << c.eventId;
    expectLastRequest(bed, {"PATCH", QString::fromLatin1(c.path), QString(),
                            json(R"({"startsAt":"2025-03-04T08:30:00Z","endsAt":"2025-03-04T09:00:00Z"})")});
    EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(25));
  }
}

TEST_F(MicrosoftClientTest, AnEventMoveFailsWithTheBackendsWords) {
  const QString path = QStringLiteral("/api/microsoft/calendar/events/e1");
  // A 2xx body is ignored, an "error" member supplies the words, and an HTML page gives way to a
  // general text.
  const struct {
    StandinAnswer answer;
    const char* failure;
  } cases[] = {
      {StandinAnswer::json(200, QByteArray(R"({"ignored":true})")), ""},
      {StandinAnswer::text(502, "<html>Bad gateway</html>", "text/html"), "Backend Kelvara HTTP 502 (502)"},
      {StandinAnswer::json(409, QByteArray(R"({"error":"event_locked"})")), "event_locked (409)"},
  };
  for (const auto& c : cases) {
    bed.standin.answer("PATCH", path, c.answer);
    EXPECT_EQ(failureText(microsoft.updateEventTime(QStringLiteral("e1"), kStart, kStart.addSecs(60))),
              QString::fromUtf8(c.failure));
  }
}

TEST_F(MicrosoftClientTest, AnEmptyEventIdentifierSendsNothing) {
  EXPECT_THROW(finish(microsoft.updateEventTime(QString(), kStart, kStart.addSecs(60))), BackendPathError);
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

}  // namespace
