#pragma once
// The badge that switches the Linear workspace the forge's tickets come from:
// a square with a stack symbol, compact (amber, for the kingdom map beside
// the tickets realm) or full (on the elevated card). A click opens the kit's
// list of the connected workspaces under it, the selected one checked, then
// "Ajouter un workspace". The badge keeps no state: the selection is the
// caller's and both picks only call back.

#include <QAbstractButton>
#include <QList>
#include <functional>
#include <optional>

#include "app/ui/choice_list.h"
#include "rules/linear/linear_workspace.h"

class ChoiceList;

class KingdomTicketWorkspaceMenu : public QAbstractButton {
  Q_OBJECT

 public:
  struct Inputs {
    QString workspaceName;  // as the caller words it, for the tooltip
    QList<LinearWorkspace> workspaces;
    std::optional<QString> selectedWorkspaceID;  // the backend's own flag plays no part
    std::function<void(const QString& id)> onSelectWorkspace;  // also for the selected one
    std::function<void()> onConnectWorkspace;
    bool compactBadge = true;
  };

  explicit KingdomTicketWorkspaceMenu(Inputs inputs, QWidget* parent = nullptr);
  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }

  // The menu of the current inputs, and that menu opened under the badge
  // as a click opens it.
  QList<ChoiceList::Section> menuSections() const;
  ChoiceList* openMenu();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Inputs inputs_;
};
