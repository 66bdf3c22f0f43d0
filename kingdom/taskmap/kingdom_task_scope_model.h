#pragma once
// What the scope panel of a member or a district lists: its tasks by source
// (the vault, Todoist, each pipeline provider) and, inside the vault, by
// list. The panel keeps only the user's two tab picks; the rest is derived
// from its inputs each time.

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

#include "kingdom/core/kingdom_productive_item.h"
#include "kingdom/core/kingdom_task_integration_source.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"

class QCollator;

namespace KingdomTaskSources {

inline const QString kAll = QStringLiteral("all");
inline const QString kVault = QStringLiteral("nestrova");
inline const QString kTodoist = QStringLiteral("todoist");
inline const QString kPipeline = QStringLiteral("pipeline");

// The pipeline items by id; of two sharing an id the first stands.
QHash<QString, KingdomProductiveItem> productiveByTaskID(const QList<KingdomProductiveItem>& items);

// A "todoist:" task is Todoist's; a "pipeline:" one its item's provider's,
// or ("pipeline", its sourceRel) without an item; any other the vault's.
KingdomTaskIntegrationSource sourceOf(const VaultSideQuest& task,
                                      const QHash<QString, KingdomProductiveItem>& productive);

// The vault, then Todoist, then the others by title in the collator's order.
bool sourceOrder(const KingdomTaskIntegrationSource& a, const KingdomTaskIntegrationSource& b,
                 const QCollator& collator);

// One section per connected source (in the host's order), or, with none
// connected, per source among the tasks (in source order); "all" in front
// when there are two or more.
QList<KingdomTaskListSection> sourceSections(const QList<VaultSideQuest>& tasks,
                                             const QList<KingdomTaskIntegrationSource>& connectedSources,
                                             const QList<KingdomProductiveItem>& productiveItems,
                                             const QLocale& locale);

// The only section's id; with several, the pick when it names one, else
// the first ("all").
std::optional<QString> activeSourceID(const std::optional<QString>& selectedSourceID,
                                      const QList<KingdomTaskListSection>& sourceSections);

QList<VaultSideQuest> sourceFilteredTasks(const QList<VaultSideQuest>& tasks,
                                          const QList<KingdomTaskListSection>& sourceSections,
                                          const std::optional<QString>& activeSourceID);

}  // namespace KingdomTaskSources

class KingdomTaskScopeModel {
 public:
  static constexpr int kRowHeight = 76;
  static constexpr int kRowSpacing = 6;
  static constexpr int kVisibleRows = 5;

  KingdomTaskScopeModel(QList<VaultSideQuest> tasks, QList<KingdomTaskListSection> taskListSections,
                        QList<KingdomTaskIntegrationSource> connectedSources,
                        QList<KingdomProductiveItem> productiveItems, QLocale locale);

  // The inputs change with each render; the picks stay.
  void setInputs(QList<VaultSideQuest> tasks, QList<KingdomTaskListSection> taskListSections,
                 QList<KingdomTaskIntegrationSource> connectedSources, QList<KingdomProductiveItem> productiveItems);

  // Picking a source forgets the picked list.
  void selectSource(const QString& id);
  void selectList(const QString& id);
  // Back to no pick, as when the panel opens anew.
  void resetPicks();

  const std::optional<QString>& selectedSourceID() const { return selectedSourceID_; }
  const std::optional<QString>& selectedListID() const { return selectedListID_; }

  const QList<KingdomTaskListSection>& sourceSections() const { return sourceSections_; }
  std::optional<QString> activeSourceID() const;
  // The vault's lists, only while the vault (or no source choice) is in
  // force, each reduced to the vault's tasks of the scope.
  QList<KingdomTaskListSection> visibleTaskListSections() const;
  // The pick when offered, else the first list with a task, else the first.
  std::optional<QString> activeListID() const;
  QList<VaultSideQuest> visibleTasks() const;

  // The pipeline item of a task, by its whole id.
  std::optional<KingdomProductiveItem> productiveItem(const QString& taskID) const;

  // The task list's height for n listed tasks: five rows at most.
  static int listHeight(int taskCount);
  static bool showsScrollIndicators(int taskCount) { return taskCount > kVisibleRows; }

 private:
  void rebuild();

  QList<VaultSideQuest> tasks_;
  QList<KingdomTaskListSection> taskListSections_;
  QList<KingdomTaskIntegrationSource> connectedSources_;
  QList<KingdomProductiveItem> productiveItems_;
  QLocale locale_;
  QHash<QString, KingdomProductiveItem> productiveByID_;
  QList<KingdomTaskListSection> sourceSections_;
  std::optional<QString> selectedSourceID_;
  std::optional<QString> selectedListID_;
};
