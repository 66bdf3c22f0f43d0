#include "rules/integrations/external_side_quest_visibility.h"

#include "rules/core/text.h"

namespace ExternalSideQuestVisibility {

namespace {

template <class T, class Keep>
QList<T> kept(const QList<T>& records, Keep keep) {
  QList<T> out;
  for (const T& record : records) {
    if (keep(record)) out.append(record);
  }
  return out;
}

bool isClosedLinearState(const LinearIssue& issue) {
  static const QSet<QString> closedTypes = {QStringLiteral("completed"), QStringLiteral("canceled"),
                                            QStringLiteral("cancelled"), QStringLiteral("duplicate")};
  if (closedTypes.contains(Text::lowercased(issue.stateType.value_or(QString())))) return true;
  const QString name = Text::trimWhitespaceAndNewlines(Text::fold(issue.stateName.value_or(QString())));
  return Text::lowercased(name) == QLatin1String("duplicate");
}

}  // namespace

const QSet<QString>& nativeSideQuestProviders() {
  static const QSet<QString> providers = {QStringLiteral("todoist"), QStringLiteral("linear")};
  return providers;
}

QList<LinearIssue> linearIssues(const QList<LinearIssue>& issues) {
  return kept(issues, [](const LinearIssue& issue) { return !isClosedLinearState(issue); });
}

QList<TodoistTask> todoistTasks(const QList<TodoistTask>& tasks, const QSet<QString>& completedIDs) {
  return kept(tasks, [&](const TodoistTask& task) {
    return !completedIDs.contains(QStringLiteral("todoist:") + task.id);
  });
}

QList<IntegrationProviderStatus> pipelineTaskLaneProviders(
    const QList<IntegrationProviderStatus>& providers) {
  return kept(providers, [](const IntegrationProviderStatus& provider) {
    return provider.kind == QLatin1String("task") && !nativeSideQuestProviders().contains(provider.id);
  });
}

QList<IntegrationPipelineItem> pipelineTaskItems(const QList<IntegrationPipelineItem>& items,
                                                 const QString& provider, const QSet<QString>& completedIDs) {
  return kept(items, [&](const IntegrationPipelineItem& item) {
    return item.provider == provider && item.kind == QLatin1String("task") &&
           (item.status == QLatin1String("open") || item.status == QLatin1String("scheduled")) &&
           item.placements.contains(QStringLiteral("calendar.sideQuests")) &&
           !completedIDs.contains(QStringLiteral("pipeline:") + item.id);
  });
}

}  // namespace ExternalSideQuestVisibility
