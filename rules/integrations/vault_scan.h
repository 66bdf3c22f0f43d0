#pragma once
// What one scan of the vault makes of the task files it could read: the side
// quests left for today, the household lists and their open lines.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include "rules/integrations/vault_side_quest.h"
#include "rules/integrations/vault_task_list.h"

namespace VaultScan {

// At most this many side quests, the earliest due.
inline constexpr qsizetype kQuestCap = 100;

struct FileText {
  QString sourceRel;  // relative to the vault
  QString contents;
};

struct Tasks {
  QList<VaultSideQuest> quests;
  QList<VaultTaskList> taskLists;
  QList<VaultTaskListItem> listItems;
  bool operator==(const Tasks&) const = default;
};

// Task files give their open tasks due on or before today; list files give
// those and their undated open lines too, and one list each. A task whose
// reward key an earlier file or line already gave is left out. The quests
// are then ordered by due date (undated last, ties in file order) and cut to
// kQuestCap; the list lines are all kept.
Tasks collect(const QList<FileText>& taskFiles, const QList<FileText>& listFiles, const QDateTime& today,
              const QTimeZone& zone);

}  // namespace VaultScan
