// pipeline-day-events, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// What one finished run leaves behind: its exit code and both output streams.
struct Outcome {
  int status;
  QByteArray out;
  QByteArray err;
};

// Feeds the answer to the program's standard input and waits up to 30 seconds. A timeout is
// recorded as a failure, yet the function still returns whatever has been read by then.
Outcome dayEvents(const QJsonObject& answer) {
  QProcess process;
  process.start(KELVARA_DEV_PATH, {QStringLiteral("pipeline-day-events"),
                                                   QStringLiteral("--tz"), QStringLiteral("Europe/Paris")});
  process.write(QJsonDocument(answer).toJson(QJsonDocument::Compact));
  // Gives the program its end of input once the pending bytes are written; a program that reads to
  // the end would otherwise wait until the timeout.
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Text that does not parse gives an empty object without any error here, so a slip in a literal
// shows up later, as a refused input.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// A valid calendar item with a start but no end. The tests copy it and change single fields.
QJsonObject standup() {
  return object(R"({"id": "g1", "provider": "google-calendar", "providerItemId": "ev1", "kind": "calendar",
    "title": "Standup", "status": "scheduled", "priority": 0, "labels": [], "sourceLabel": "Work",
    "automationScore": 0, "placements": ["calendar.grid"], "startsAt": "2025-03-04T10:00:00+01:00",
    "rpg": {"realm": "r", "sprite": "s", "threat": "t", "xp": 1, "gold": 1}, "actions": [],
    "calendarEvent": {"calendarId": "primary", "eventId": "ev1", "myResponseStatus": "needsAction"}})");
}

// The summary is fixed at a total of 1 however many items are passed; the three-item case below is
// accepted all the same.
QJsonObject answerWith(const QJsonArray& items) {
  QJsonObject out = object(R"({"providers": [], "errors": [],
    "summary": {"total": 1, "open": 1, "dueSoon": 0, "overdue": 0, "highThreat": 0},
    "syncedAt": "2025-03-04T08:00:00Z"})");
  out.insert(QStringLiteral("items"), items);
  return out;
}

TEST(PipelineDayEventsCommand, PrintsOneLinePerDayEventInTheAnswersOrder) {
  const Outcome one = dayEvents(answerWith({standup()}));
  EXPECT_EQ(one.status, 0) << one.err.constData();
  // With no end in the item, the event lasts 45 minutes, from 10:00 to 10:45. The ids gain an
  // "integration:" prefix, the calendar's id is built from provider and source label, and
  // "needsAction" becomes needsResponse.
  EXPECT_EQ(
      one.out,
      QByteArray(
          R"({"allDay":false,"calendarColorHex":"#4285F4","calendarID":"integration:google-calendar:Work",)"
          R"("end":"2025-03-04T10:45:00+01:00","id":"integration:g1","needsResponse":true,)"
          R"("start":"2025-03-04T10:00:00+01:00","title":"Standup"})"
          "\n"));

  QJsonObject allDay = standup();
  allDay.insert(QStringLiteral("id"), QStringLiteral("d1"));
  allDay.insert(QStringLiteral("labels"), QJsonArray{QStringLiteral("Toute la journée")});
  allDay.insert(QStringLiteral("calendarEvent"),
                object(R"({"calendarId": "c", "eventId": "e", "iCalUID": "e@google.com"})"));
  // 14:00 on the day Paris moves to summer time. The all-day event is widened to local midnights,
  // from +01:00 to +02:00, so it spans 23 hours, not 24.
  allDay.insert(QStringLiteral("startsAt"), QStringLiteral("2025-03-30T14:00:00+02:00"));
  // Differs from the standup in its kind alone, and that is enough to leave it out.
  QJsonObject task = standup();
  task.insert(QStringLiteral("kind"), QStringLiteral("task"));
  const Outcome three = dayEvents(answerWith({task, allDay, standup()}));
  EXPECT_EQ(three.status, 0) << three.err.constData();
  const QList<QByteArray> lines = three.out.trimmed().split('\n');
  // Three items give two lines. The all-day event of 30 March stays ahead of the standup of 4
  // March, so lines are not sorted by date.
  ASSERT_EQ(lines.size(), 2);
  const QJsonObject day = QJsonDocument::fromJson(lines.at(0)).object();
  EXPECT_EQ(day.value(QLatin1String("start")).toString(), QStringLiteral("2025-03-30T00:00:00+01:00"));
  EXPECT_EQ(day.value(QLatin1String("end")).toString(), QStringLiteral("2025-03-31T00:00:00+02:00"));
  EXPECT_TRUE(day.value(QLatin1String("allDay")).toBool());
  EXPECT_EQ(day.value(QLatin1String("externalIdentifier")).toString(), QStringLiteral("e@google.com"));
  EXPECT_EQ(QJsonDocument::fromJson(lines.at(1)).object().value(QLatin1String("id")).toString(),
            QStringLiteral("integration:g1"));
}

TEST(PipelineDayEventsCommand, ABrokenAnswerFailsWithItsKeyPath) {
  QJsonObject badDate = standup();
  // A day/month/year date is refused even in a field that the printed line does not show, and the
  // message carries the item's index.
  badDate.insert(QStringLiteral("dueAt"), QStringLiteral("04/03/2025"));
  const Outcome date = dayEvents(answerWith({badDate}));
  EXPECT_EQ(date.status, 1);
  EXPECT_TRUE(date.out.isEmpty());
  EXPECT_TRUE(date.err.contains("invalid input: items[0].dueAt: Invalid integration date: 04/03/2025"))
      << date.err.constData();

  QJsonObject noSummary = answerWith({standup()});
  // The summary is required although nothing from it is printed.
  noSummary.remove(QStringLiteral("summary"));
  const Outcome summary = dayEvents(noSummary);
  EXPECT_EQ(summary.status, 1);
  EXPECT_TRUE(summary.err.contains("invalid input: summary")) << summary.err.constData();
}

}  // namespace
