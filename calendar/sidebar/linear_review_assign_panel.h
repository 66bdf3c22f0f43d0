#pragma once
// "Demande de revue": the sheet that asks who reviews a Linear ticket just
// moved from work in progress to review. A member becomes its assignee;
// "Désassigner" removes the assignee; "Plus tard" changes nothing.

#include <QList>
#include <QWidget>
#include <functional>

#include "calendar/sidebar/linear_drafts.h"

class QPushButton;

class LinearReviewAssignPanel : public QWidget {
  Q_OBJECT

 public:
  using OnAssign = std::function<void(const std::optional<LinearTeamMember>& member)>;

  // `isLoading` is read as the panel is built: while the store works the
  // members and "Désassigner" are disabled.
  LinearReviewAssignPanel(const LinearReviewAssignDraft& draft, bool isLoading,
                          std::function<void()> onCancel, OnAssign onAssign, QWidget* parent = nullptr);

  // A member's name: the first present of display name, name and e-mail,
  // else "Membre".
  static QString memberName(const LinearTeamMember& member);

  // The member buttons (in the team's order, the assignee's checked) and
  // the footer's, for tests.
  const QList<QPushButton*>& memberButtons() const { return members_; }
  QPushButton* laterButton() const { return later_; }
  QPushButton* unassignButton() const { return unassign_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<QPushButton*> members_;
  QPushButton* later_ = nullptr;
  QPushButton* unassign_ = nullptr;
};
