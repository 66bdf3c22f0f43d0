#include "kingdom/shell/kingdom_vigil_suggestions.h"

#include "app/ui/localized.h"

QList<VigilSuggestionGroup> vigilSuggestionGroups(const KingdomRealmSnapshot& snapshot, const QDateTime& now,
                                                  const QTimeZone& zone) {
  const QDate today = now.toTimeZone(zone).date();
  const auto dayOf = [&zone](const QDateTime& at) { return at.toTimeZone(zone).date(); };

  QStringList agenda;
  const Instant at = Instant::fromDateTime(now);
  for (const Quest& quest : snapshot.quests) {
    // Only the start day counts: a quest running past midnight stays
    // yesterday's. A meeting already over is no pledge to hold in a vigil.
    const Instant end = quest.startDate.addingSeconds(double(std::max<qint64>(quest.durationMin, 0)) * 60);
    if (dayOf(quest.startDate.toDateTime()) == today && at < end) agenda << quest.rawTitle;
  }
  QStringList dueByToday;
  QStringList undated;
  for (const SideQuest& reminder : snapshot.reminders) {
    if (!reminder.due) {
      undated << reminder.title;
    } else if (dayOf(*reminder.due) <= today) {
      dueByToday << reminder.title;
    }
  }
  QStringList tasks;
  // The snapshot's task list already holds the Todoist tasks after the
  // vault's: take the vault's own list so that each task is offered once.
  for (const VaultSideQuest& task : snapshot.vaultQuests) tasks << task.title;
  for (const TodoistTask& task : snapshot.todoistTasks) tasks << task.title;
  QStringList tickets;
  for (const LinearIssue& issue : snapshot.linearIssues) {
    const QString type = issue.stateType.value_or(QString()).toLower();
    if (type != QLatin1String("completed") && type != QLatin1String("canceled") &&
        type != QLatin1String("cancelled")) {
      tickets << issue.title;
    }
  }

  QList<VigilSuggestionGroup> groups;
  const auto add = [&groups](const QString& label, const QStringList& titles) {
    if (!titles.isEmpty()) groups.append({label, titles});
  };
  add(localized("Agenda du jour"), agenda);
  add(localized("Rappels"), dueByToday + undated);
  add(localized("Tâches"), tasks);
  add(localized("Tickets"), tickets);
  return groups;
}
