/*
 * Builds the permissions step once, then rebuilds its three cards each time the model emits
 * permissionsChanged. The constructor lays out the header, an empty column for cards, the note and
 * the footer, connects the signal and fills the column through showCards(). A card's button calls
 * the model and leaves the card as it is; the new state shows when the signal brings a rebuild. As
 * a rebuild replaces the card widgets, showCards() also rescues the keyboard focus.
 */
#include "social/onboarding/permissions_step.h"

#include <QApplication>
#include <QLayoutItem>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "social/onboarding/onboarding_layout.h"
#include "social/onboarding/onboarding_model.h"
#include "social/onboarding/permission_card.h"
#include "social/onboarding/primary_button.h"

namespace {

constexpr int kSidePadding = 36;
// 540 less twice 36 is 468, the width a card declares for itself. Changing one of the three
// numbers alone stops the build at the assertion.
constexpr int kInnerWidth = PermissionsStep::kColumnWidth - 2 * kSidePadding;
static_assert(kInnerWidth == PermissionCard::kWidth);

}  // namespace

PermissionsStep::PermissionsStep(OnboardingModel& model, std::function<void()> onBack,
                                 std::function<void()> onContinue, QWidget* parent)
    : QWidget(parent), model_(model) {
  auto* content = new QWidget;
  auto* centred = new QHBoxLayout(content);
  centred->setContentsMargins(kSidePadding, 30, kSidePadding, 16);
  auto* columnBox = new QWidget(content);
  columnBox->setFixedWidth(kInnerWidth);
  centred->addWidget(columnBox, 0, Qt::AlignHCenter | Qt::AlignTop);
  auto* column = new QVBoxLayout(columnBox);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(18);

  auto* header = new QVBoxLayout;
  header->setSpacing(6);
  header->addWidget(OnboardingLayout::title(localized("Les pouvoirs de Kelvara"), 22, columnBox));
  header->addWidget(OnboardingLayout::sentence(
      localized("À accorder pour que l'épopée prenne vie. Tout reste sur ton ordinateur."), 13,
      Theme::textFaint, kInnerWidth, columnBox, false));
  column->addLayout(header);

  // The cards have a layout of their own, so showCards() can empty it without touching the header
  // and the note.
  cards_ = new QVBoxLayout;
  cards_->setSpacing(18);
  column->addLayout(cards_);

  auto* note = new QHBoxLayout;
  note->setSpacing(6);
  note->addWidget(new SymbolView(QStringLiteral("lock.fill"), 11, Theme::textFaint, columnBox));
  // The 17 taken off is the symbol's 11 plus the spacing of 6, which leaves the sentence 451.
  note->addWidget(OnboardingLayout::sentence(localized("Tout reste sur ton ordinateur."), 11,
                                             Theme::textFaint, kInnerWidth - 17, columnBox, false));
  column->addLayout(note);
  column->addStretch(1);
  QBoxLayout* footer =
      OnboardingLayout::scrollingStep(this, content, std::move(onBack), std::move(onContinue)).row;
  hint_ = new ThemedText(localized("Calendrier recommandé"), Theme::body(11), Theme::textFaint, this);
  hint_->setObjectName(QStringLiteral("permissions-hint"));
  // Inserted at count() - 1, the hint lands just before the footer's last item.
  footer->insertWidget(footer->count() - 1, hint_);

  connect(&model_, &OnboardingModel::permissionsChanged, this, &PermissionsStep::showCards);
  // Must come after cards_ and hint_ are set, since showCards() uses both.
  showCards();
}

void PermissionsStep::showCards() {
  // A card's button that had the keyboard goes with its card: the keyboard
  // moves to the step's main button, so that Return goes on at once.
  QWidget* focused = QApplication::focusWidget();
  const auto* button = qobject_cast<PanelButton*>(focused);
  const Qt::FocusReason reason =
      button && button->showsFocusRing() ? Qt::TabFocusReason : Qt::OtherFocusReason;
  bool cardHadKeys = false;
  // takeAt() hands over the layout item but not the widget in it, so each is disposed of
  // separately. The card goes by deleteLater() because a rebuild may start inside the click of one
  // of its own buttons, which must survive until that call returns.
  while (QLayoutItem* item = cards_->takeAt(0)) {
    if (QWidget* card = item->widget()) {
      cardHadKeys = cardHadKeys || (focused && card->isAncestorOf(focused));
      card->deleteLater();
    }
    delete item;
  }
  QWidget* column = cards_->parentWidget();
  OnboardingModel* model = &model_;
  auto openCalendarSettings = [model] { model->openCalendarSettings(); };
  // Only the calendar is not optional. Reminders open the same settings as the calendar, and the
  // notification card gets an empty function when the model has nothing to open.
  const QList<PermissionCard::Content> contents = {
      {QStringLiteral("calendar"), localized("Calendrier"),
       localized("Kelvara lit ton agenda pour en faire des quêtes, et y écrit celles que tu forges."),
       model_.calendarGranted(), false, [model] { model->requestCalendar(); }, openCalendarSettings},
      {QStringLiteral("checklist"), localized("Rappels"),
       localized("Kelvara transforme les tâches de ton calendrier en quêtes annexes — les cocher rapporte du "
                 "butin à ton héros."),
       model_.remindersGranted(), true, [model] { model->requestReminders(); }, openCalendarSettings},
      {QStringLiteral("bell.badge"), localized("Notifications"),
       localized("Kelvara annonce tes quêtes à venir et sonne l'appel au combat avant chaque réunion."),
       model_.notificationsGranted(), true, [model] { model->requestNotifications(); },
       model_.canOpenNotificationSettings()
           ? std::function<void()>([model] { model->openNotificationSettings(); })
           : std::function<void()>()},
  };
  for (const PermissionCard::Content& content : contents) {
    auto* card = new PermissionCard(content, column);
    card->setObjectName(QStringLiteral("permission-card"));
    cards_->addWidget(card);
  }
  hint_->setVisible(!model_.calendarGranted());
  // False on the first fill, when there were no cards yet, so building the step takes no focus.
  if (cardHadKeys)
    if (auto* main = findChild<PrimaryButton*>()) main->setFocus(reason);
}
