#include "calendar/sidebar/linear_review_assign_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/icon_catalogue.h"
#include "calendar/sidebar/linear_sheet.h"
#include "rules/core/loc.h"

LinearReviewAssignPanel::LinearReviewAssignPanel(const LinearReviewAssignDraft& draft, bool isLoading,
                                                 std::function<void()> onCancel, OnAssign onAssign,
                                                 QWidget* parent)
    : QWidget(parent) {
  QVBoxLayout* column = LinearSheet::column(this);
  LinearSheet::addHeader(column, QString::fromUtf8("\U0001F6E1\uFE0F"), Theme::primaryBright,
                         Loc::string("linearReview.title", "Demande de revue"), draft.issue, draft.state,
                         this);
  const QList<LinearTeamMember>& team = draft.issue.teamMembers;
  if (team.isEmpty()) {
    QLabel* none = LinearSheet::label(
        Loc::string("linearReview.noMembers",
                    "Aucun membre chargé pour cette équipe. Recharge le ticket depuis Linear puis réessaie."),
        Theme::body(12), Theme::textDim, this);
    none->setWordWrap(true);
    column->addWidget(none);
  } else {
    auto* list = new QVBoxLayout;
    list->setSpacing(6);
    for (const LinearTeamMember& member : team) {
      const bool assigned = std::optional<QString>(member.id) == draft.issue.assigneeID;
      // The person's symbol carries a check for the current assignee.
      const QString symbol = assigned ? QStringLiteral("person.crop.circle.badge.checkmark")
                                      : QStringLiteral("person.crop.circle");
      auto* button = new QPushButton(memberName(member), this);
      button->setProperty("symbol", symbol);
      button->setIcon(IconCatalogue::pixmap(symbol, Theme::color(Theme::primaryBright, this), 16,
                                            devicePixelRatioF()));
      button->setIconSize(QSize(16, 16));
      button->setFont(Theme::body(12, true));
      button->setCheckable(true);
      button->setChecked(assigned);
      button->setEnabled(!isLoading);
      button->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 10px;"));
      connect(button, &QPushButton::clicked, this, [onAssign, member] {
        if (onAssign) onAssign(member);
      });
      list->addWidget(button);
      members_.append(button);
    }
    column->addLayout(list);
  }
  auto* footer = new QHBoxLayout;
  later_ = new QPushButton(Loc::string("linearReview.later", "Plus tard"), this);
  later_->setFlat(true);
  unassign_ = new QPushButton(Loc::string("linearReview.unassign", "Désassigner"), this);
  unassign_->setFlat(true);
  unassign_->setEnabled(!isLoading);
  footer->addWidget(later_);
  footer->addStretch(1);
  footer->addWidget(unassign_);
  column->addLayout(footer);
  connect(later_, &QPushButton::clicked, this, [onCancel = std::move(onCancel)] {
    if (onCancel) onCancel();
  });
  connect(unassign_, &QPushButton::clicked, this, [onAssign = std::move(onAssign)] {
    if (onAssign) onAssign(std::nullopt);
  });
}

QString LinearReviewAssignPanel::memberName(const LinearTeamMember& member) {
  if (member.displayName) return *member.displayName;
  if (member.name) return *member.name;
  if (member.email) return *member.email;
  return Loc::string("linearReview.member", "Membre");
}

void LinearReviewAssignPanel::paintEvent(QPaintEvent*) { LinearSheet::paintBackground(*this); }
