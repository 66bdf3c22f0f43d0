#include "rules/integrations/todoist_task.h"

#include <gtest/gtest.h>

#include "rules/core/json.h"
#include "rules/core/testing/paris_zone.h"

namespace {

QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

TodoistTask decode(const char* json) {
  return TodoistTask::decode(Json::parse(QByteArray(json)), QString(), kParis);
}

QString failurePath(const char* json) {
  try {
    decode(json);
  } catch (const DecodingError& e) {
    return e.path;
  }
  return QStringLiteral("(decoded)");
}

TodoistTask placed(std::optional<QString> project, std::optional<QString> section) {
  TodoistTask task;
  task.id = QStringLiteral("42");
  task.title = QStringLiteral("Arroser");
  task.projectName = std::move(project);
  task.sectionName = std::move(section);
  return task;
}

TEST(TodoistTask, DecodesEveryMemberAndReadsMissingOrNullOptionalsAsAbsent) {
  const TodoistTask full = decode(R"({
      "id": "42", "title": "Arroser", "description": "Le ficus", "url": "https://app.todoist.com/app/task/42",
      "projectId": "p1", "projectName": "Maison", "sectionId": "s1", "sectionName": "Jardin",
      "labels": ["dehors"], "due": "2025-03-04", "duration": 15, "priority": 4,
      "assigneeId": "u1", "assigneeName": "Ana", "status": "open",
      "updatedAt": "2025-03-04T09:30:00.250Z", "lastSeenAt": "2025-03-04T10:30:00+01:00"})");
  EXPECT_EQ(full.url, QUrl(QStringLiteral("https://app.todoist.com/app/task/42")));
  EXPECT_EQ(full.labels, QStringList{QStringLiteral("dehors")});
  EXPECT_EQ(full.due, utc("2025-03-03T23:00:00Z"));  // local midnight
  EXPECT_EQ(full.duration, 15);
  EXPECT_EQ(full.priority, 4);
  EXPECT_EQ(full.updatedAt, utc("2025-03-04T09:30:00.250Z"));
  EXPECT_EQ(full.lastSeenAt, utc("2025-03-04T09:30:00Z"));

  TodoistTask bare;
  bare.id = QStringLiteral("42");
  bare.title = QStringLiteral("Arroser");
  bare.priority = 1;
  bare.status = QStringLiteral("open");
  bare.lastSeenAt = utc("2025-03-04T09:30:00Z");
  EXPECT_EQ(decode(R"({"id":"42","title":"Arroser","labels":[],"priority":1,"status":"open",
                       "lastSeenAt":"2025-03-04T09:30:00Z"})"),
            bare);
  EXPECT_EQ(decode(R"({"id":"42","title":"Arroser","labels":[],"priority":1,"status":"open",
                       "lastSeenAt":"2025-03-04T09:30:00Z","description":null,"url":null,"projectId":null,
                       "projectName":null,"sectionId":null,"sectionName":null,"due":null,"duration":null,
                       "assigneeId":null,"assigneeName":null,"updatedAt":null})"),
            bare);
}

TEST(TodoistTask, ARequiredMemberMissingOrAnUnreadableValueFailsTheTask) {
  const struct {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"id":"1","title":"t","priority":1,"status":"s","lastSeenAt":"2025-03-04"})", "labels"},
      {R"({"id":"1","title":"t","labels":[],"status":"s","lastSeenAt":"2025-03-04"})", "priority"},
      {R"({"id":"1","title":"t","labels":[],"priority":1,"lastSeenAt":"2025-03-04"})", "status"},
      {R"({"id":"1","title":"t","labels":[],"priority":1,"status":"s"})", "lastSeenAt"},
      {R"({"id":"1","title":"t","labels":[],"priority":2.5,"status":"s","lastSeenAt":"2025-03-04"})",
       "priority"},
      {R"({"id":"1","title":"t","labels":[3],"priority":1,"status":"s","lastSeenAt":"2025-03-04"})",
       "labels[0]"},
      {R"({"id":"1","title":"t","labels":[],"priority":1,"status":"s","lastSeenAt":"2025-03-04","url":""})",
       "url"},
      {R"({"id":"1","title":"t","labels":[],"priority":1,"status":"s","lastSeenAt":"2025-03-04","due":"14/03/2025"})",
       "due"},
  };
  for (const auto& c : cases) EXPECT_EQ(failurePath(c.json), QString::fromLatin1(c.path)) << c.json;
  try {
    decode(R"({"id":"1","title":"t","labels":[],"priority":1,"status":"s","lastSeenAt":"14/03/2025"})");
    ADD_FAILURE();
  } catch (const DecodingError& e) {
    EXPECT_EQ(e.message, QStringLiteral("Invalid Todoist date: 14/03/2025"));
  }
}

TEST(TodoistTask, WhereItSitsIsTheTrimmedProjectAndSection) {
  const struct {
    std::optional<QString> project;
    std::optional<QString> section;
    const char* label;
    const char* sourceRel;
  } cases[] = {
      {QStringLiteral(" Maison "), std::nullopt, "Maison", "Todoist/Maison"},
      {QStringLiteral("Travail"), QStringLiteral("Urgent"), "Travail · Urgent", "Todoist/Travail/Urgent"},
      {std::nullopt, QStringLiteral("\tUrgent\n"), "Urgent", "Todoist/Urgent"},
      {QStringLiteral("  "), QStringLiteral("\n"), "", "Todoist"},
      {std::nullopt, std::nullopt, "", "Todoist"},
  };
  for (const auto& c : cases) {
    const TodoistTask task = placed(c.project, c.section);
    EXPECT_EQ(task.sourceLabel(), QString::fromUtf8(c.label));
    EXPECT_EQ(task.asVaultSideQuest().sourceRel, QString::fromUtf8(c.sourceRel));
  }
}

TEST(TodoistTask, TheSideQuestFormTakesItsRewardFromThePriorityBand) {
  const struct {
    qint64 priority;
    qint64 xp;
    qint64 gold;
  } cases[] = {{7, 30, 15}, {4, 30, 15}, {3, 22, 11}, {2, 15, 8}, {1, 15, 8}, {0, 15, 8}, {-1, 15, 8}};
  TodoistTask task = placed(QStringLiteral("Maison"), std::nullopt);
  task.due = utc("2025-03-04T09:30:00Z");
  for (const auto& c : cases) {
    task.priority = c.priority;
    EXPECT_EQ(task.asVaultSideQuest(),
              (VaultSideQuest{QStringLiteral("todoist:42"), QStringLiteral("Arroser"), task.due, c.xp, c.gold,
                              QStringLiteral("Todoist/Maison"), std::nullopt}))
        << c.priority;
  }
}

TEST(TodoistTask, TheWebPageEscapesEverythingThatCouldLeaveItsSegment) {
  const struct {
    const char* id;
    const char* url;
  } cases[] = {
      {"12 3/4?x#y", "https://app.todoist.com/app/task/12%203%2F4%3Fx%23y"},
      {"6X7rM8997g3RQmvh", "https://app.todoist.com/app/task/6X7rM8997g3RQmvh"},
      {"..", "https://app.todoist.com/app/task/.."},
      {"%41é", "https://app.todoist.com/app/task/%2541%C3%A9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TodoistTask::webURL(QString::fromUtf8(c.id)).toString(QUrl::FullyEncoded),
              QString::fromLatin1(c.url))
        << c.id;
  }
}

}  // namespace
