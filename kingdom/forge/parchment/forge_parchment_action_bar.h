#pragma once
// The state and assignee menus at the top of the parchment. They are the
// deadlines realm's ticket menus: states in walking order, members by their
// label, the current ones and, while Linear works, all but "Non assigné"
// disabled. The parchment has the ticket's detail or says it has none, so
// an empty list reads "États indisponibles" or "Membres indisponibles".

#include "kingdom/deadlines/deadline_linear_action_bar.h"
#include "kingdom/forge/parchment/forge_parchment_menu_chip.h"

class ForgeParchmentActionBar : public DeadlineLinearActionBar {
  Q_OBJECT

 public:
  ForgeParchmentActionBar(LinearIssue issue, bool storeLoading, DeadlineMoveLinearIssue onMoveState,
                          DeadlineAssignLinearIssue onAssign, QWidget* parent = nullptr)
      : DeadlineLinearActionBar(std::move(issue), storeLoading, false, std::move(onMoveState), std::move(onAssign),
                                parent) {}

  // The states offered, in menu order.
  QList<LinearWorkflowState> preferredStates() const;
};
