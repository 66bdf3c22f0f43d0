#pragma once
// The badge that switches the Linear workspace the forge's tickets come from:
// a square with a stack symbol, compact (amber, for the kingdom map beside
// the tickets realm) or full (on the elevated card). A click opens a menu of
// the connected workspaces, the selected one checked, then "Ajouter un
// workspace". The badge keeps no state: the selection is the caller's and
// both picks only call back.

#include <QAbstractButton>
#include <QList>
#include <functional>
#include <optional>

#include "rules/linear/linear_workspace.h"

class QMenu;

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

  // A fresh menu of the current inputs, owned by the caller.
  QMenu* buildMenu(QWidget* parent = nullptr) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void openMenu();

  Inputs inputs_;
};
