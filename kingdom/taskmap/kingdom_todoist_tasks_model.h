#pragma once
// The vault's checklist of quests: overdue, today's and undated tasks under
// their headings, each row with its quest name, date, reward, folder and
// reward tint. Stateless: rebuilt from the host's tasks and now.

#include <QList>
#include <QString>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/taskmap/kingdom_task_panel_row_model.h"

struct KingdomTodoistTaskGroup {
  QString title;  // localised: "En retard", "Aujourd'hui", "Sans date"
  QList<VaultSideQuest> tasks;
};

struct KingdomTodoistTaskRowModel {
  QString title;
  std::optional<QString> subtitle;  // the own title, except for list lines
  QString dueText;                  // the date, or "Sans date"
  QString dueSymbol;                // "calendar" or "calendar.badge.exclamationmark"
  QString xpText;
  QString goldText;
  QString project;
  ColorPair tint;
  std::optional<QUrl> todoistPage;  // the open button's page
  QString completeLabel;            // "Terminer <title>"
};

namespace KingdomTodoistTasks {

inline constexpr int kRowHeight = 66;
inline constexpr int kVisibleRows = 5;
inline constexpr int kGroupHeight = 24;

// Overdue (due before today's start), today's, undated, each in the
// host's order; empty groups left out. Tasks due after today are in none.
QList<KingdomTodoistTaskGroup> groups(const QList<VaultSideQuest>& tasks, const QDateTime& now,
                                      const QTimeZone& zone);
// 66 a task up to five, plus 24 a group up to three: all the tasks count,
// shown or not.
int listHeight(int taskCount, int groupCount);
inline bool showsScrollIndicators(int taskCount) { return taskCount > kVisibleRows; }

// Ember from 120 XP, amber from 60, primary bright below.
ColorPair rewardTint(qint64 xp);
// The folder holding the task file; "Nestrova" at the vault's root.
QString projectName(const QString& sourceRel);

KingdomTodoistTaskRowModel row(const VaultSideQuest& task, const KingdomTaskRowContext& context);

QString emptyText(bool hasFolder);
QString headerButtonTitle(bool hasFolder);
QString headerButtonSymbol(bool hasFolder);

}  // namespace KingdomTodoistTasks
