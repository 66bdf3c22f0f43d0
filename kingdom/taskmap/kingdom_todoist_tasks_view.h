#pragma once
// The vault's tasks as a checklist of quests, for the realm detail panel: a
// header with the vault's connect or sync button, then the overdue, today's
// and undated tasks under their headings in a list of fixed height, each
// row with a check button and, for a Todoist task, a button to its page.

#include <QWidget>
#include <functional>

#include "kingdom/taskmap/kingdom_todoist_tasks_model.h"

class QAbstractButton;
class QScrollArea;
class UrlOpener;

class KingdomTodoistTasksView : public QWidget {
  Q_OBJECT

 public:
  KingdomTodoistTasksView(QList<VaultSideQuest> tasks, bool hasFolder, KingdomTaskRowContext context,
                          UrlOpener& opener, QWidget* parent = nullptr);

  std::function<void(const VaultSideQuest&)> onComplete;
  std::function<void()> onRefresh;
  std::function<void()> onConnect;

  QAbstractButton* headerButton() const { return headerButton_; }
  QScrollArea* list() const { return list_; }  // absent without tasks
  QWidget* emptyMessage() const { return empty_; }  // absent with tasks

 private:
  QWidget* makeRow(const VaultSideQuest& task);

  QList<VaultSideQuest> tasks_;
  bool hasFolder_;
  KingdomTaskRowContext context_;
  UrlOpener& opener_;
  QAbstractButton* headerButton_ = nullptr;
  QScrollArea* list_ = nullptr;
  QWidget* empty_ = nullptr;
};
