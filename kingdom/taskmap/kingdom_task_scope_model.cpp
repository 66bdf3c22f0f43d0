/*
 * Sorts a scope's tasks into source tabs and works out which tab, list and tasks are in force.
 * Free functions build the sections and resolve a pick; the class stores the inputs, the two picks
 * and the sections derived from them. New inputs rebuild the sections at once, while the active
 * ids and visible tasks are computed at each call. A pick is therefore only a wish: when it names
 * nothing on offer, a default takes its place without the pick being erased.
 */
#include "kingdom/taskmap/kingdom_task_scope_model.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

#include "app/ui/localized.h"

namespace KingdomTaskSources {

namespace {

const QString kTodoistPrefix = QStringLiteral("todoist:");
const QString kPipelinePrefix = QStringLiteral("pipeline:");

int rank(const QString& id) {
  if (id == kVault) return 0;
  if (id == kTodoist) return 1;
  return 2;
}

}  // namespace

QHash<QString, KingdomProductiveItem> productiveByTaskID(const QList<KingdomProductiveItem>& items) {
  QHash<QString, KingdomProductiveItem> byID;
  for (const KingdomProductiveItem& item : items) {
    // QHash::insert replaces an existing value, so without this test the last item of a shared id
    // would win.
    if (!byID.contains(item.id)) byID.insert(item.id, item);
  }
  return byID;
}

KingdomTaskIntegrationSource sourceOf(const VaultSideQuest& task,
                                      const QHash<QString, KingdomProductiveItem>& productive) {
  if (task.id.startsWith(kTodoistPrefix)) return {kTodoist, QStringLiteral("Todoist")};
  if (task.id.startsWith(kPipelinePrefix)) {
    // The lookup uses the whole task id, prefix included, so items must carry it too.
    if (const auto found = productive.constFind(task.id); found != productive.cend()) {
      return {found->providerID, found->providerName};
    }
    return {kPipeline, task.sourceRel};
  }
  return {kVault, QStringLiteral("Nestrova")};
}

bool sourceOrder(const KingdomTaskIntegrationSource& a, const KingdomTaskIntegrationSource& b,
                 const QCollator& collator) {
  const int ra = rank(a.id);
  const int rb = rank(b.id);
  // Titles are compared only between sources of equal rank. Two equal titles compare as false both
  // ways, which a sort's ordering requires.
  if (ra != rb) return ra < rb;
  return collator.compare(a.title, b.title) < 0;
}

QList<KingdomTaskListSection> sourceSections(const QList<VaultSideQuest>& tasks,
                                             const QList<KingdomTaskIntegrationSource>& connectedSources,
                                             const QList<KingdomProductiveItem>& productiveItems,
                                             const QLocale& locale) {
  const QHash<QString, KingdomProductiveItem> productive = productiveByTaskID(productiveItems);
  // The groups in the order their first task comes; a shared id joins them
  // in that order.
  QList<KingdomTaskIntegrationSource> groups;
  QHash<QString, QList<VaultSideQuest>> tasksByGroup;  // keyed by id + "\n" + title
  for (const VaultSideQuest& task : tasks) {
    const KingdomTaskIntegrationSource source = sourceOf(task, productive);
    // The id alone is not enough for a group: pipeline tasks without an item share one id but take
    // their title from sourceRel.
    const QString key = source.id + QLatin1Char('\n') + source.title;
    // Must come before the append below, whose operator[] creates the entry.
    if (!tasksByGroup.contains(key)) groups.append(source);
    tasksByGroup[key].append(task);
  }
  QHash<QString, QList<VaultSideQuest>> tasksBySourceID;
  // Walks the list of groups and not the hash, whose order is unspecified.
  for (const KingdomTaskIntegrationSource& group : groups) {
    tasksBySourceID[group.id] += tasksByGroup.value(group.id + QLatin1Char('\n') + group.title);
  }

  // Connected sources are shown as given, even with no task. A task from a source outside them
  // gets no tab of its own, but is still in "all" when that tab exists.
  QList<KingdomTaskIntegrationSource> shown = connectedSources;
  if (shown.isEmpty()) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    shown = groups;
    // Being stable, the sort leaves groups that compare equal in the order they were first met.
    std::stable_sort(shown.begin(), shown.end(),
                     [&collator](const auto& a, const auto& b) { return sourceOrder(a, b, collator); });
  }

  QList<KingdomTaskListSection> sections;
  for (const KingdomTaskIntegrationSource& source : shown) {
    sections.append({source.id, source.title, source.id, tasksBySourceID.value(source.id)});
  }
  // Added last, so it is not counted itself: one source gives one section, two give three. It
  // holds the tasks in their input order.
  if (sections.size() > 1) sections.prepend({kAll, localized("Toutes"), kAll, tasks});
  return sections;
}

// A single section is in force whatever the pick. With several, a pick whose source has gone falls
// back to the first, and counts again if that source returns.
std::optional<QString> activeSourceID(const std::optional<QString>& selectedSourceID,
                                      const QList<KingdomTaskListSection>& sourceSections) {
  if (sourceSections.isEmpty()) return std::nullopt;
  if (sourceSections.size() == 1) return sourceSections.first().id;
  if (selectedSourceID) {
    for (const KingdomTaskListSection& section : sourceSections) {
      if (section.id == *selectedSourceID) return section.id;
    }
  }
  return sourceSections.first().id;
}

QList<VaultSideQuest> sourceFilteredTasks(const QList<VaultSideQuest>& tasks,
                                          const QList<KingdomTaskListSection>& sourceSections,
                                          const std::optional<QString>& activeSourceID) {
  // Fewer than two sections means there is no choice to filter by, so the tasks pass through
  // whole, even those of another source.
  if (sourceSections.size() < 2 || !activeSourceID || *activeSourceID == kAll) return tasks;
  for (const KingdomTaskListSection& section : sourceSections) {
    if (section.id == *activeSourceID) return section.tasks;
  }
  return tasks;
}

}  // namespace KingdomTaskSources

KingdomTaskScopeModel::KingdomTaskScopeModel(QList<VaultSideQuest> tasks,
                                             QList<KingdomTaskListSection> taskListSections,
                                             QList<KingdomTaskIntegrationSource> connectedSources,
                                             QList<KingdomProductiveItem> productiveItems, QLocale locale)
    : locale_(std::move(locale)) {
  // The locale is already set by the initialiser list; the rebuild started here needs it for
  // sorting titles.
  setInputs(std::move(tasks), std::move(taskListSections), std::move(connectedSources), std::move(productiveItems));
}

void KingdomTaskScopeModel::setInputs(QList<VaultSideQuest> tasks, QList<KingdomTaskListSection> taskListSections,
                                      QList<KingdomTaskIntegrationSource> connectedSources,
                                      QList<KingdomProductiveItem> productiveItems) {
  tasks_ = std::move(tasks);
  taskListSections_ = std::move(taskListSections);
  connectedSources_ = std::move(connectedSources);
  productiveItems_ = std::move(productiveItems);
  // Has to follow any change of the inputs, or the item lookup and the sections would still
  // describe the old tasks.
  rebuild();
}

void KingdomTaskScopeModel::rebuild() {
  productiveByID_ = KingdomTaskSources::productiveByTaskID(productiveItems_);
  sourceSections_ = KingdomTaskSources::sourceSections(tasks_, connectedSources_, productiveItems_, locale_);
}

void KingdomTaskScopeModel::selectSource(const QString& id) {
  selectedSourceID_ = id;
  // A list pick belongs to the source it was made under, so the new source starts from its default
  // list.
  selectedListID_.reset();
}

void KingdomTaskScopeModel::selectList(const QString& id) { selectedListID_ = id; }

void KingdomTaskScopeModel::resetPicks() {
  selectedSourceID_.reset();
  selectedListID_.reset();
}

std::optional<QString> KingdomTaskScopeModel::activeSourceID() const {
  return KingdomTaskSources::activeSourceID(selectedSourceID_, sourceSections_);
}

// Without a choice of sources the host's lists are returned unreduced. With one, only the vault
// has lists; "all" and the other sources return none.
QList<KingdomTaskListSection> KingdomTaskScopeModel::visibleTaskListSections() const {
  const std::optional<QString> active = activeSourceID();
  if (sourceSections_.size() < 2 || !active) return taskListSections_;
  if (*active != KingdomTaskSources::kVault) return {};
  QSet<QString> vaultIDs;
  for (const VaultSideQuest& task : KingdomTaskSources::sourceFilteredTasks(tasks_, sourceSections_, active)) {
    vaultIDs.insert(task.id);
  }
  // Works on a copy, so the stored lists stay whole for the next call. Lists left empty are kept
  // and still offered.
  QList<KingdomTaskListSection> sections = taskListSections_;
  for (KingdomTaskListSection& section : sections) {
    section.tasks.removeIf([&vaultIDs](const VaultSideQuest& task) { return !vaultIDs.contains(task.id); });
  }
  return sections;
}

std::optional<QString> KingdomTaskScopeModel::activeListID() const {
  const QList<KingdomTaskListSection> offered = visibleTaskListSections();
  if (offered.isEmpty()) return std::nullopt;
  if (selectedListID_) {
    for (const KingdomTaskListSection& section : offered) {
      if (section.id == *selectedListID_) return section.id;
    }
  }
  // With lists A (empty) and B (two tasks) and no valid pick, B is chosen; if both are empty, A
  // is.
  for (const KingdomTaskListSection& section : offered) {
    if (!section.tasks.isEmpty()) return section.id;
  }
  return offered.first().id;
}

// The active list decides when there is one. Otherwise the active source's tasks are returned, as
// under "all", or in the vault when the host gave no lists.
QList<VaultSideQuest> KingdomTaskScopeModel::visibleTasks() const {
  if (const std::optional<QString> list = activeListID()) {
    for (const KingdomTaskListSection& section : visibleTaskListSections()) {
      if (section.id == *list) return section.tasks;
    }
  }
  return KingdomTaskSources::sourceFilteredTasks(tasks_, sourceSections_, activeSourceID());
}

std::optional<KingdomProductiveItem> KingdomTaskScopeModel::productiveItem(const QString& taskID) const {
  if (const auto found = productiveByID_.constFind(taskID); found != productiveByID_.cend()) return *found;
  return std::nullopt;
}

// Spacing lies only between rows: 3 tasks give 76 * 3 + 6 * 2 = 240, and 5 or more give 380 + 24 =
// 404. Zero returns early because the formula would give -6; a negative count is clamped to zero.
int KingdomTaskScopeModel::listHeight(int taskCount) {
  const int n = std::clamp(taskCount, 0, kVisibleRows);
  if (n == 0) return 0;
  return kRowHeight * n + kRowSpacing * (n - 1);
}
