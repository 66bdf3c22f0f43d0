#include "kingdom/taskmap/kingdom_task_panel_row_model.h"

#include "app/ui/localized.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"
#include "rules/core/text.h"
#include "rules/integrations/todoist_task.h"

namespace KingdomTaskRows {

bool isListTask(const QString& sourceRel) {
  // The needle is written already folded, lower case and without accents, because it is compared
  // with folded text.
  return Text::fold(sourceRel).contains(QStringLiteral("02 - maison/listes"));
}

std::optional<QUrl> todoistPage(const QString& taskID) {
  static const QString prefix = QStringLiteral("todoist:");
  if (!taskID.startsWith(prefix)) return std::nullopt;
  return TodoistTask::webURL(taskID.mid(prefix.size()));
}

QString dueText(const QDateTime& due, const KingdomTaskRowContext& context) {
  return DateSkeleton::format(due, context.zone, QStringLiteral("yMMMd"), context.localeName);
}

}  // namespace KingdomTaskRows

KingdomTaskPanelRowModel KingdomTaskPanelRowModel::make(const VaultSideQuest& task,
                                                        const std::optional<KingdomProductiveItem>& productive,
                                                        const KingdomTaskRowContext& context) {
  KingdomTaskPanelRowModel row;
  if (productive) {
    row.sourceName = productive->providerName;
  } else if (task.id.startsWith(QStringLiteral("todoist:"))) {
    row.sourceName = QStringLiteral("Todoist");
  } else {
    row.sourceName = QStringLiteral("Nestrova");
  }
  // Completion is refused only when a pipeline id comes with an item that disallows it; a pipeline
  // task without an item stays completable.
  row.canComplete = !(task.id.startsWith(QStringLiteral("pipeline:")) && productive && !productive->canComplete);
  row.completeHelp =
      row.canComplete
          ? Format::format(localized("Cocher dans %@ et créditer les récompenses"), {row.sourceName})
          : Format::format(localized("À cocher dans %@ (pas d'action de complétion)"), {row.sourceName});
  row.openURL = KingdomTaskRows::todoistPage(task.id);
  if (!row.openURL && productive && productive->canOpen && productive->url) row.openURL = QUrl(*productive->url);
  row.openHelp = Format::format(localized("Ouvrir dans %@"), {row.sourceName});

  const QuestDisplayTitle titles = task.questDisplayTitle(context.mode, QString(), context.now, context.zone);
  // A list line leaves the subtitle unset, so its own title isn't shown twice.
  if (KingdomTaskRows::isListTask(task.sourceRel)) {
    row.title = titles.realName;
  } else {
    row.title = titles.questName;
    row.subtitle = titles.realName;
  }
  if (task.due) row.details.append(KingdomTaskRows::dueText(*task.due, context));
  row.details.append(Format::format(localized("+%lld XP"), {task.xp}));
  row.details.append(Format::format(localized("+%lld or"), {task.gold}));
  return row;
}
