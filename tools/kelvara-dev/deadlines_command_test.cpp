// deadlines, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// Both tests run at this fixed noon, so results do not depend on the machine's clock or zone. A
// day later is 14 March 12:00:00: r2, due at 12:00:01, falls just outside, while r1, due exactly
// at noon on the 13th, still counts.
const QStringList kArgs{"deadlines", "--now", "2025-03-13T12:00:00+01:00", "--tz", "Europe/Paris"};

// The realm's sources, one of each, and a reminder a second past the day.
const char* const kSources = R"json(
{"identity":{"displayName":"Léa Martin","linearMemberID":"m1"},
 "reminders":[{"id":"r1","title":"Garage","due":"2025-03-13T12:00:00+01:00","priority":"haute"},{"id":"r2","title":"Plus tard","due":"2025-03-14T12:00:01+01:00"}],
 "vaultTasks":[{"id":"v1","title":"Pain","due":"2025-03-13T09:00:00+01:00","sourceRel":"02 - Maison/Listes/courses.md"}],
 "todoistTasks":[{"id":"t1","title":"Appeler","labels":[],"due":"2025-03-13T15:00:00+01:00","priority":4,"status":"open","lastSeenAt":"2025-03-13T10:00:00+01:00"}],
 "linearIssues":[{"id":"i1","identifier":"ENG-1","title":"Corriger","url":"https://linear.app/x/issue/ENG-1","teamName":"Moteur","stateName":"Todo","stateType":"unstarted","priority":2,"assigneeID":"m1","assigneeName":"Léa Martin","labels":[],"attachments":[],"comments":[],"workflowStates":[],"teamMembers":[],"dueDate":"2025-03-13T18:00:00+01:00"}],
 "teams":[{"id":"team1","name":"Moteur","members":[{"id":"m1","displayName":"Léa"}],"workflowStates":[],"projects":[],"labels":[]}],
 "appointments":[{"quest":{"id":"quest_a","title":"Dentiste","startDate":"2025-03-13T14:00:00+01:00"},"calendarTitle":"Perso","dayEvent":{"id":"e1","title":"Dentiste","startDate":"2025-03-13T14:00:00+01:00","endDate":"2025-03-13T15:00:00+01:00","allDay":false,"attendees":0,"attendeeLabels":[],"attendeeEmails":[],"needsResponse":false,"url":"https://meet.example.com/abc","calendarID":"cal-1"}}]}
)json";

}  // namespace

// Feeds the command one entry of each kind plus the late reminder, then checks the total, the
// order of the sections, the order within them and the fields an item carries.
TEST(DeadlinesCommand, ListsWhatFallsDueWithinADayByKind) {
  const dev_run::Outcome back = dev_run::run(kArgs, kSources);
  ASSERT_EQ(back.status, 0) << back.err.toStdString();
  const QJsonObject out = QJsonDocument::fromJson(back.out).object();
  // Six dated entries go in and r2 drops out, which leaves v1, t1, r1, i1 and quest_a. v1 was due
  // at 09:00, three hours before now, so overdue entries are counted too.
  EXPECT_EQ(out.value("total").toInteger(), 5);
  QStringList kinds;
  QStringList ids;
  // Flattens the sections into one list of id and action pairs, so a single comparison below
  // covers both the order of sections and the order inside each.
  for (const QJsonValue& section : out.value("sections").toArray()) {
    kinds << section.toObject().value("kind").toString();
    for (const QJsonValue& item : section.toObject().value("items").toArray())
      ids << item.toObject().value("id").toString() + QLatin1Char('/') + item.toObject().value("action").toString();
  }
  EXPECT_EQ(kinds, (QStringList{"tasks", "reminders", "tickets", "appointments"}));
  EXPECT_EQ(ids, (QStringList{"vault:v1/task", "todoist:t1/task", "reminder:r1/reminder", "linear:i1/linear",
                              "calendar:quest_a:763563600.0/openURL"}));
  // Index 3 relies on the order of kinds checked above. Those checks do not stop the test, but a
  // missing section reads as an empty object, so the expectations below fail without a crash.
  const QJsonObject appointment =
      out.value("sections").toArray().at(3).toObject().value("items").toArray().at(0).toObject();
  EXPECT_EQ(appointment.value("source").toString(), QStringLiteral("Perso"));
  // The due date of an appointment is the start of its event, 14:00, and not its end at 15:00.
  EXPECT_EQ(appointment.value("dueDate").toString(), QStringLiteral("2025-03-13T14:00:00+01:00"));
  EXPECT_EQ(appointment.value("url").toString(), QStringLiteral("https://meet.example.com/abc"));
  EXPECT_EQ(appointment.value("questID").toString(), QStringLiteral("quest_a"));
  EXPECT_EQ(appointment.value("questCalendarID").toString(), QStringLiteral("cal-1"));
  const QJsonObject task = out.value("sections").toArray().at(0).toObject().value("items").toArray().at(0).toObject();
  // contains tells an absent key from a null one: a task without a link must leave the key out. An
  // empty object would pass as well, so these two checks lean on the id list above to show that
  // the task is there.
  EXPECT_FALSE(task.contains("url"));
  EXPECT_FALSE(task.contains("questID"));
}

TEST(DeadlinesCommand, RefusesAnIssueOutsideTheAppsForm) {
  // The issue has an id and nothing else, so decoding must stop instead of filling in defaults.
  // Only the name of the list is looked for in the error, which leaves the rest of the message
  // free to change.
  const dev_run::Outcome back = dev_run::run(kArgs, R"({"linearIssues":[{"id":"i1"}]})");
  EXPECT_EQ(back.status, 1);
  EXPECT_TRUE(back.err.contains("linearIssues")) << back.err.toStdString();
}
