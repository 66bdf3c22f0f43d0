#include "rules/integrations/external_side_quest_visibility.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace ExternalSideQuestVisibility;

std::optional<QString> text(const char* value) {
  return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

LinearIssue issue(const char* id, const char* stateType, const char* stateName) {
  LinearIssue i;
  i.id = QString::fromUtf8(id);
  i.stateType = text(stateType);
  i.stateName = text(stateName);
  return i;
}

TodoistTask task(const char* id) {
  TodoistTask t;
  t.id = QString::fromUtf8(id);
  t.status = QStringLiteral("completed");  // never consulted
  return t;
}

IntegrationProviderStatus provider(const char* id, const char* kind) {
  IntegrationProviderStatus p;
  p.id = QString::fromUtf8(id);
  p.kind = QString::fromUtf8(kind);
  return p;
}

IntegrationPipelineItem item(const char* id, const char* provider = "notion", const char* kind = "task",
                             const char* status = "open",
                             QStringList placements = {QStringLiteral("calendar.sideQuests")}) {
  IntegrationPipelineItem i;
  i.id = QString::fromUtf8(id);
  i.provider = QString::fromUtf8(provider);
  i.kind = QString::fromUtf8(kind);
  i.status = QString::fromUtf8(status);
  i.placements = std::move(placements);
  return i;
}

template <class T>
QStringList ids(const QList<T>& records) {
  QStringList out;
  for (const T& record : records) out.append(record.id);
  return out;
}

TEST(ExternalSideQuestVisibility, LinearIssuesLeaveOutClosedAndDuplicateStates) {
  const struct {
    const char* type;
    const char* name;
    bool shown;
  } cases[] = {
      {"Canceled", "Annulé", false},   {"cancelled", nullptr, false},      {"COMPLETED", "Done", false},
      {"duplicate", "Todo", false},    {"unstarted", "duplicate ", false}, {"started", " Dúplicate\n", false},
      {"started", "DUPLICATE", false}, {nullptr, "En cours", true},        {nullptr, nullptr, true},
      {" canceled", "Todo", true},  // the type is not trimmed
      {"started", "duplicates", true},
  };
  for (const auto& c : cases) {
    const QList<LinearIssue> shown = linearIssues({issue("a", c.type, c.name)});
    EXPECT_EQ(shown.size() == 1, c.shown)
        << (c.type ? c.type : "(none)") << " / " << (c.name ? c.name : "(none)");
  }
  const QList<LinearIssue> mixed = {issue("1", "started", "Doing"), issue("2", "canceled", "x"),
                                    issue("3", nullptr, "Todo")};
  EXPECT_EQ(ids(linearIssues(mixed)), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
  EXPECT_EQ(linearIssues(mixed).first(), mixed.first());
}

TEST(ExternalSideQuestVisibility, TickedTodoistTasksAreHiddenWhateverTheirStatus) {
  const QList<TodoistTask> tasks = {task("a"), task("b"), task("c")};
  EXPECT_EQ(ids(todoistTasks(tasks, {})), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(ids(todoistTasks(
                tasks, {QStringLiteral("todoist:b"), QStringLiteral("pipeline:c"), QStringLiteral("a")})),
            (QStringList{"a", "c"}));
}

TEST(ExternalSideQuestVisibility, OnlyTaskProvidersWithoutTheirOwnListGetALane) {
  const QList<IntegrationProviderStatus> providers = {
      provider("todoist", "task"), provider("notion", "task"),
      provider("linear", "task"),  provider("google-calendar", "calendar"),
      provider("asana", "Task"),   provider("microsoft-todo", "task")};
  EXPECT_EQ(ids(pipelineTaskLaneProviders(providers)), (QStringList{"notion", "microsoft-todo"}));
  EXPECT_EQ(nativeSideQuestProviders(), (QSet<QString>{"todoist", "linear"}));
}

TEST(ExternalSideQuestVisibility, ALaneHoldsItsProvidersOpenSideQuestTasksNotTicked) {
  const QList<IntegrationPipelineItem> items = {
      item("open"),
      item("scheduled", "notion", "task", "scheduled"),
      item("done", "notion", "task", "done"),
      item("calendar", "notion", "calendar"),
      item("grid", "notion", "task", "open", {QStringLiteral("calendar.grid")}),
      item("other", "asana"),
      item("Notion", "Notion"),
      item("ticked"),
  };
  EXPECT_EQ(ids(pipelineTaskItems(items, QStringLiteral("notion"), {QStringLiteral("pipeline:ticked")})),
            (QStringList{"open", "scheduled"}));
  EXPECT_EQ(ids(pipelineTaskItems(items, QStringLiteral("notion"), {})),
            (QStringList{"open", "scheduled", "ticked"}));
}

TEST(ExternalSideQuestVisibility, EmptyInEmptyOut) {
  EXPECT_TRUE(linearIssues({}).isEmpty());
  EXPECT_TRUE(todoistTasks({}, {QStringLiteral("todoist:a")}).isEmpty());
  EXPECT_TRUE(pipelineTaskLaneProviders({}).isEmpty());
  EXPECT_TRUE(pipelineTaskItems({}, QStringLiteral("notion"), {}).isEmpty());
}

}  // namespace
