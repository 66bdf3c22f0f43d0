// Todoist tasks and pipeline items finished elsewhere: an open task of the
// last read missing from this one counts as completed, unless it is the
// echo of a completion made in the app. Tasks still listed count for nothing,
// whatever changed in them.

#include <algorithm>

#include "kingdom/live/kingdom_live_store.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

QString todoistKey(const TodoistTask& task) { return task.id; }
std::pair<QString, QString> todoistEcho(const TodoistTask& task) {
  return {QStringLiteral("todoist"), task.id};
}

QString pipelineKey(const IntegrationPipelineItem& item) {
  return item.provider + QLatin1Char(':') + item.providerItemId;
}
std::pair<QString, QString> pipelineEcho(const IntegrationPipelineItem& item) {
  return {item.provider, item.providerItemId};
}

}  // namespace

KingdomRealmID KingdomLiveStore::todoistOrigin(const TodoistTask& task) {
  QStringList parts;
  if (task.projectName) parts.append(*task.projectName);
  if (task.sectionName) parts.append(*task.sectionName);
  parts.append(task.labels);
  const QString folded = Text::fold(parts.join(QLatin1Char(' ')));
  static const QLatin1String kWorkWords[] = {
      QLatin1String("pro"),    QLatin1String("work"),    QLatin1String("linear"), QLatin1String("kelvara"),
      QLatin1String("client"), QLatin1String("release"), QLatin1String("ship")};
  for (const QLatin1String word : kWorkWords)
    if (folded.contains(word)) return KingdomRealmID::tickets;
  return KingdomRealmID::family;
}

KingdomLiveStore::Completion KingdomLiveStore::todoistCompletion(const TodoistTask& task) {
  const bool assigned = task.assigneeId && !task.assigneeId->isEmpty();
  return {KingdomLiveEventKind::todoistCompleted,
          QStringLiteral("Todoist"),
          task.title,
          assigned ? QStringLiteral("todoist:") + *task.assigneeId : QStringLiteral("me"),
          todoistOrigin(task),
          KingdomRealmID::factions,
          Format::format(Loc::text("%@ terminé dans Todoist."), {task.title}),
          78};
}

KingdomLiveStore::Completion KingdomLiveStore::pipelineCompletion(const IntegrationPipelineItem& item) {
  const QString providerName = item.providerName();
  return {item.provider == QLatin1String("notion") ? KingdomLiveEventKind::notionCompleted
                                                   : KingdomLiveEventKind::pipelineCompleted,
          providerName,
          item.title,
          pipelineKey(item),
          KingdomRealmID::family,
          KingdomRealmID::factions,
          Format::format(Loc::text("%@ terminé dans %@."), {item.title, providerName}),
          76};
}

template <class T>
void KingdomLiveStore::ingestTaskRead(std::optional<TaskRead<T>>& known, const QList<T>& input,
                                      const TaskSource<T>& source) {
  TaskRead<T> current{input, {}};
  current.keys.reserve(input.size());
  for (const T& item : input) current.keys.append(source.key(item));
  if (!known) {
    known = std::move(current);
    return;
  }
  Notice notice(*this);
  pruneLocalExternalCompletions();
  // What left the list, in the last read's order, each key once and echoes
  // of the app's own completions aside; then oldest update first, a missing
  // one counting as the distant past. A list read as it was needs no search.
  QList<T> gone;
  if (current.keys != known->keys) {
    const QSet<QString> present(current.keys.cbegin(), current.keys.cend());
    QSet<QString> goneKeys;
    for (qsizetype i = 0; i < known->items.size(); ++i) {
      const QString& key = known->keys[i];
      if (present.contains(key) || goneKeys.contains(key)) continue;
      goneKeys.insert(key);
      const auto [provider, id] = source.echoKey(known->items[i]);
      if (!isRecentLocalExternalCompletion(provider, id)) gone.append(known->items[i]);
    }
  }
  std::stable_sort(gone.begin(), gone.end(), [](const T& a, const T& b) {
    return a.updatedAt.has_value() ? b.updatedAt.has_value() && *a.updatedAt < *b.updatedAt
                                   : b.updatedAt.has_value();
  });
  for (const T& item : gone) announce(source.completion(item));
  known = std::move(current);
}

void KingdomLiveStore::ingestTodoistTasks(const QList<TodoistTask>& tasks) {
  ingestTaskRead(knownTodoistTasksByID_, tasks,
                 TaskSource<TodoistTask>{&todoistKey, &todoistEcho, &todoistCompletion});
}

void KingdomLiveStore::ingestPipelineTaskItems(const QList<IntegrationPipelineItem>& items) {
  ingestTaskRead(knownPipelineTasksByID_, items,
                 TaskSource<IntegrationPipelineItem>{&pipelineKey, &pipelineEcho, &pipelineCompletion});
}
