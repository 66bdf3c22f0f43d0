#include "kingdom/taskmap/kingdom_todoist_tasks_model.h"

#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"

namespace KingdomTodoistTasks {

QList<KingdomTodoistTaskGroup> groups(const QList<VaultSideQuest>& tasks, const QDateTime& now,
                                      const QTimeZone& zone) {
  const QDate today = now.toTimeZone(zone).date();
  QList<VaultSideQuest> overdue;
  QList<VaultSideQuest> todays;
  QList<VaultSideQuest> undated;
  for (const VaultSideQuest& task : tasks) {
    if (!task.due) {
      undated.append(task);
      continue;
    }
    const QDate day = task.due->toTimeZone(zone).date();
    if (day < today) overdue.append(task);
    if (day == today) todays.append(task);
  }
  QList<KingdomTodoistTaskGroup> out;
  if (!overdue.isEmpty()) out.append({localized("En retard"), overdue});
  if (!todays.isEmpty()) out.append({localized("Aujourd'hui"), todays});
  if (!undated.isEmpty()) out.append({localized("Sans date"), undated});
  return out;
}

int listHeight(int taskCount, int groupCount) {
  const int rows = taskCount <= kVisibleRows ? kRowHeight * std::max(taskCount, 0) : kRowHeight * kVisibleRows;
  return rows + kGroupHeight * std::clamp(groupCount, 0, 3);
}

ColorPair rewardTint(qint64 xp) {
  if (xp >= 120) return Theme::ember;
  if (xp >= 60) return Theme::amber;
  return Theme::primaryBright;
}

QString projectName(const QString& sourceRel) {
  const QStringList pieces = sourceRel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (pieces.size() < 2) return QStringLiteral("Nestrova");
  return pieces.at(pieces.size() - 2);
}

KingdomTodoistTaskRowModel row(const VaultSideQuest& task, const KingdomTaskRowContext& context) {
  KingdomTodoistTaskRowModel out;
  const QuestDisplayTitle titles = task.questDisplayTitle(context.mode, QString(), context.now, context.zone);
  if (KingdomTaskRows::isListTask(task.sourceRel)) {
    out.title = titles.realName;
  } else {
    out.title = titles.questName;
    out.subtitle = titles.realName;
  }
  if (task.due) {
    out.dueText = KingdomTaskRows::dueText(*task.due, context);
    out.dueSymbol = QStringLiteral("calendar");
  } else {
    out.dueText = localized("Sans date");
    out.dueSymbol = QStringLiteral("calendar.badge.exclamationmark");
  }
  out.xpText = Format::format(localized("%lld XP"), {task.xp});
  out.goldText = Format::format(localized("%lld or"), {task.gold});
  out.project = projectName(task.sourceRel);
  out.tint = rewardTint(task.xp);
  out.todoistPage = KingdomTaskRows::todoistPage(task.id);
  out.completeLabel = Format::format(localized("Terminer %@"), {task.title});
  return out;
}

QString emptyText(bool hasFolder) {
  return hasFolder ? localized("Aucune tâche Nestrova restante aujourd'hui.")
                   : localized("Connecte le coffre Nestrova pour afficher les tâches.");
}

QString headerButtonTitle(bool hasFolder) { return hasFolder ? localized("Synchroniser") : localized("Connecter"); }

QString headerButtonSymbol(bool hasFolder) {
  return hasFolder ? QStringLiteral("arrow.clockwise") : QStringLiteral("folder");
}

}  // namespace KingdomTodoistTasks
