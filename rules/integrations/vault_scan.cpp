/*
 * Gathers quests from the task files, then from the list files, through one Harvest whose set of
 * keys spans both passes. File order therefore decides which of two tasks with equal keys is kept.
 * Sorting and cutting come last, once every candidate is in.
 */
#include "rules/integrations/vault_scan.h"

#include <QSet>
#include <algorithm>

#include "rules/calendar/vault_tasks.h"
#include "rules/core/calendar_time.h"
#include "rules/integrations/vault_reading.h"

namespace VaultScan {

namespace {

// Holds the zone by reference, so it must not outlive the call that made it.
struct Harvest {
  const QTimeZone& zone;
  QSet<QString> seen;
  Tasks out;

  // The quest of a task not seen yet in this scan.
  std::optional<VaultSideQuest> take(const FileText& file, const VaultTask& task) {
    // The folder is left out of the key, so files of the same name in different folders share
    // keys.
    const QString key = VaultReading::rewardKey(file.sourceRel.section(u'/', -1), task, zone);
    if (seen.contains(key)) return std::nullopt;
    seen.insert(key);
    const VaultTasks::Reward reward = VaultTasks::reward(task);
    VaultSideQuest quest{key, task.text, task.due, reward.xp, reward.gold, file.sourceRel, task.xp};
    out.quests.append(quest);
    return quest;
  }
};

}  // namespace

Tasks collect(const QList<FileText>& taskFiles, const QList<FileText>& listFiles, const QDateTime& today,
              const QTimeZone& zone) {
  Harvest harvest{zone, {}, {}};
  for (const FileText& file : taskFiles) {
    for (const VaultTask& task : VaultTasks::parseFile(file.contents, zone)) {
      if (VaultTasks::isRemainingToday(task, today, zone)) harvest.take(file, task);
    }
  }
  const QDateTime startOfToday = CalendarTime::startOfDay(today, zone);
  for (const FileText& file : listFiles) {
    const QString title = VaultReading::listTitle(file.sourceRel, file.contents);
    harvest.out.taskLists.append({file.sourceRel, title});
    for (const VaultTask& task : VaultTasks::parseFile(file.contents, zone)) {
      // Compared with the start of the day, so the hour of the scan does not matter.
      if (task.done || (task.due && *task.due > startOfToday)) continue;
      // A repeated line yields no quest and so no list item either.
      if (auto quest = harvest.take(file, task))
        harvest.out.listItems.append({quest->id, quest->title, title, file.sourceRel});
    }
  }

  QList<VaultSideQuest>& quests = harvest.out.quests;
  // Two undated quests compare equal, which leaves them in file order under the stable sort.
  std::stable_sort(quests.begin(), quests.end(), [](const VaultSideQuest& a, const VaultSideQuest& b) {
    if (a.due && b.due) return *a.due < *b.due;
    return a.due.has_value() && !b.due.has_value();
  });
  // Only after sorting, so the latest and undated quests go first. A list item can thus outlive
  // its quest.
  if (quests.size() > kQuestCap) quests.resize(kQuestCap);
  return harvest.out;
}

}  // namespace VaultScan
