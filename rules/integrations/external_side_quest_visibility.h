#pragma once
// Which records of the connected services the side-quest lists show: Linear
// issues, Todoist tasks and one lane per other task provider of the
// integration pipeline. `completedIDs` holds the keys of what the user ticked
// while the list is shown ("todoist:<id>", "pipeline:<id>"), so a ticked
// record disappears before its service confirms.
//
// Every function keeps the input's order and copies the kept records
// unchanged. Comparisons are exact and case-sensitive, except the two Linear
// state tests.

#include <QList>
#include <QSet>
#include <QString>

#include "rules/calendar/integration_pipeline_item.h"
#include "rules/calendar/integration_provider_status.h"
#include "rules/integrations/todoist_task.h"
#include "rules/linear/linear_issue.h"

namespace ExternalSideQuestVisibility {

// "todoist" and "linear": they have lists of their own, fed by their own
// stores, so the pipeline's copies of their items get no lane.
const QSet<QString>& nativeSideQuestProviders();

// Leaves out an issue whose state type, lower-cased, is "completed",
// "canceled", "cancelled" or "duplicate", and one whose state name, folded
// (accents and case), trimmed, is "duplicate", whatever its type. An absent
// type or name counts as "".
QList<LinearIssue> linearIssues(const QList<LinearIssue>& issues);
// The tasks whose "todoist:<id>" is not in `completedIDs`; their own status
// is not consulted.
QList<TodoistTask> todoistTasks(const QList<TodoistTask>& tasks, const QSet<QString>& completedIDs);
// The providers of kind "task" that are not native; connected or not.
QList<IntegrationProviderStatus> pipelineTaskLaneProviders(const QList<IntegrationProviderStatus>& providers);
// One lane's items: of that provider, kind "task", status "open" or
// "scheduled", placed on "calendar.sideQuests", and whose "pipeline:<id>" is
// not in `completedIDs`.
QList<IntegrationPipelineItem> pipelineTaskItems(const QList<IntegrationPipelineItem>& items,
                                                 const QString& provider, const QSet<QString>& completedIDs);

}  // namespace ExternalSideQuestVisibility
