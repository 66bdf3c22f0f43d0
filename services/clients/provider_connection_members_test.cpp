// The members of the provider-connection family, and every operation of the
// service clients, against the stand-in's default script: the paths each
// member shares, and a valid answer on every path a client asks.

#include <gtest/gtest.h>

#include <functional>

#include "platform/preferences/memory_preferences.h"
#include "services/clients/kelvara_google_calendar_backend_client.h"
#include "services/clients/kelvara_linear_backend_client.h"
#include "services/clients/kelvara_microsoft_backend_client.h"
#include "services/clients/kelvara_notion_backend_client.h"
#include "services/clients/kelvara_todoist_backend_client.h"
#include "services/testing/expected_request.h"
#include "services/weather/weather_service.h"
#include "tools/backend_standin/standin_script.h"

namespace {

using Operation = std::function<QString()>;  // runs one operation: its failure text, or ""

// Hides the result type, so operations with different results fit in one table. T has to be
// written out at the call, because a lambda is not a std::function from which it could be deduced.
template <class T>
Operation op(std::function<QCoro::Task<T>()> start) {
  // The task is created when the operation is called, not when the table is built, so requests go
  // out in the order of the calls.
  return [start] { return failureText(start()); };
}

class DefaultScriptTest : public ::testing::Test {
 protected:
  // Loaded before any test body runs, so these tests register no answers of their own.
  DefaultScriptTest() { StandinScript::load(StandinScript::defaultScript(), bed.standin); }

  // Comes before the clients because each of them is built on its channel.
  StandinTestBed bed;
  KelvaraGoogleCalendarBackendClient google{bed.channel};
  KelvaraMicrosoftBackendClient microsoft{bed.channel};
  KelvaraNotionBackendClient notion{bed.channel};
  KelvaraTodoistBackendClient todoist{bed.channel};
  KelvaraLinearBackendClient linear{bed.channel};
};

TEST_F(DefaultScriptTest, EveryMemberStartsReadsAndRemovesItsLinkUnderItsOwnKey) {
  // The key is the path segment expected for that member. A nullptr makes an empty std::function,
  // which tests false below, so that step is neither run nor expected.
  const struct {
    const char* key;
    Operation beginOAuth;
    Operation status;      // none: the member reads no status
    Operation disconnect;  // none: the member cannot remove its link
  } members[] = {
      {"google-calendar", op<QUrl>([&] { return google.beginOAuth(); }),
       op<GoogleCalendarConnectionStatus>([&] { return google.connectionStatus(); }),
       op<void>([&] { return google.disconnect(); })},
      {"microsoft", op<QUrl>([&] { return microsoft.beginOAuth(); }),
       op<MicrosoftConnectionStatus>([&] { return microsoft.connectionStatus(); }),
       op<void>([&] { return microsoft.disconnect(); })},
      {"notion", op<QUrl>([&] { return notion.beginOAuth(); }),
       op<NotionConnectionStatus>([&] { return notion.connectionStatus(false); }),
       op<void>([&] { return notion.disconnect(); })},
      {"todoist", op<QUrl>([&] { return todoist.beginOAuth(); }), nullptr,
       op<void>([&] { return todoist.disconnect(); })},
      {"linear", op<QUrl>([&] { return linear.beginOAuth(); }),
       op<QList<LinearWorkspace>>([&] { return linear.workspaces(); }), nullptr},
  };
  for (const auto& m : members) {
    const QString base = QStringLiteral("/api/%1/").arg(QString::fromLatin1(m.key));
    // Grows alongside the calls below, in the same order, since the log is compared position by
    // position.
    QList<ExpectedRequest> expected = {
        {"POST", base + QStringLiteral("oauth/start"), QString(), std::nullopt}};
    EXPECT_EQ(m.beginOAuth(), QString()) << m.key;
    if (m.status) {
      EXPECT_EQ(m.status(), QString()) << m.key;
      expected.append({"GET", base + QStringLiteral("connections"), QString(), std::nullopt});
    }
    if (m.disconnect) {
      EXPECT_EQ(m.disconnect(), QString()) << m.key;
      expected.append({"DELETE", base + QStringLiteral("connections"), QString(), std::nullopt});
    }

    const auto& log = bed.standin.log();
    // An assertion that ends the test, because the loop below indexes the log by the expected
    // size.
    ASSERT_EQ(log.size(), expected.size()) << m.key;
    for (qsizetype i = 0; i < expected.size(); ++i) {
      expectRequest(log.at(i), expected.at(i));
      // The log is cleared after each member but the transport's list keeps growing, so the
      // member's requests are the last ones there. For "microsoft", 6 have been sent and 3 are
      // logged: its first is at 6 - 3 + 0 = 3, right after the three of "google-calendar".
      EXPECT_EQ(bed.transport.sent.at(bed.transport.sent.size() - log.size() + i).timeout,
                std::chrono::seconds(20));
    }
    // Without this the next member's size check would also count these requests.
    bed.standin.clearLog();
  }
}

TEST_F(DefaultScriptTest, AnswersEveryOperationOfTheClientsWithAValidRecord) {
  const QDateTime start(QDate(2025, 1, 6), QTime(10, 0), QTimeZone::utc());
  // Filled before the table because the lambda captures it by reference and reads it only when the
  // operation runs.
  GoogleCalendarMeetEventRequest meet;
  meet.title = QStringLiteral("Réunion");
  meet.start = QStringLiteral("2025-01-06T10:00:00.000Z");
  meet.end = QStringLiteral("2025-01-06T10:30:00.000Z");
  // Covers the operations beyond the plain link handling, plus the Notion status with diagnostics.
  // An entry passes when the scripted answer decodes into its record, or, where there is no
  // result, when the request is accepted.
  const Operation operations[] = {
      op<GoogleCalendarCache>([&] { return google.sync(); }),
      op<GoogleCalendarMeetEvent>([&] { return google.createMeetEvent(meet); }),
      op<void>([&] {
        // The space in this event identifier also tries the script with a path that needs
        // encoding.
        return google.respond(QStringLiteral("primary"), QStringLiteral("ev 1"), InviteRSVP::accepted);
      }),
      op<void>([&] {
        // Unlike the Microsoft move, this one also takes a calendar and a time zone.
        return google.updateEventTime(QStringLiteral("primary"), QStringLiteral("ev1"), start,
                                      start.addSecs(1800), QTimeZone("Europe/Paris"));
      }),
      op<void>(
          [&] { return microsoft.updateEventTime(QStringLiteral("AAMk=="), start, start.addSecs(1800)); }),
      op<NotionConnectionStatus>([&] { return notion.connectionStatus(true); }),
      op<TodoistCache>([&] { return todoist.tasks(true); }),
      op<TodoistCache>([&] { return todoist.sync(); }),
      op<TodoistCloseResult>([&] { return todoist.close(QStringLiteral("standin-task")); }),
      op<LinearFetchResult>([&] { return linear.assignedIssues(true, QStringLiteral("w1")); }),
      op<QList<LinearTeamContext>>([&] { return linear.teamContexts(false, std::nullopt); }),
      op<LinearIssue>([&] { return linear.issueDetail(QStringLiteral("STD-1"), false, std::nullopt); }),
      op<LinearIssue>([&] {
        // The fields to change are passed as a JSON object, here with the single member "stateId".
        return linear.updateIssue(QStringLiteral("STD-1"),
                                  {{QStringLiteral("stateId"), QStringLiteral("standin-done")}},
                                  std::nullopt);
      }),
      op<void>(
          [&] { return linear.addComment(QStringLiteral("STD-1"), QStringLiteral("Vu"), std::nullopt); }),
      op<QByteArray>([&] {
        return linear.imageData(QUrl(QStringLiteral("https://uploads.linear.app/x.png")), std::nullopt);
      }),
  };
  // On success the failure text is empty; a mismatch does not stop the loop, so the remaining
  // operations still run.
  for (const Operation& operation : operations) EXPECT_EQ(operation(), QString());
  // As many requests as operations: an extra request, or an operation that sent none, would upset
  // the total.
  EXPECT_EQ(bed.standin.log().size(), qsizetype(std::size(operations)));

  MemoryPreferences preferences;
  preferences.set(QLatin1String(WeatherService::kBaseURLPreference), bed.standin.root().toString());
  EXPECT_EQ(finish(WeatherService(bed.transport, preferences).now(48, 2)),
            (WeatherService::Now{QStringLiteral("cloud.fill"), 13, 3}));
}

}  // namespace
