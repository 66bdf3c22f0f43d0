/*
 * Builds a centred column of symbol, title, text and one button from a `Look` chosen by a single
 * flag. `look` settles the wording and the constructor lays it out once, so a change of access
 * takes a new panel; a click only runs the function the caller gave.
 */
#include "kingdom/reminders/reminder_empty_panel.h"

#include <QBoxLayout>

#include "app/ui/kit_buttons.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "rules/core/loc.h"

// The braces fill `Look` in its declared order. Title, text and button are three strings in a row,
// so swapping two would still compile and show them in the wrong places.
ReminderEmptyPanel::Look ReminderEmptyPanel::look(bool authorized) {
  if (!authorized)
    return {QStringLiteral("bell.badge.fill"), Theme::amber, Loc::text("Autoriser les rappels"),
            // The to-dos of the calendar folder stand in for the desktop's reminders here.
            Loc::text("Les rappels restent séparés du calendrier et deviennent des quêtes annexes."),
            Loc::text("Autoriser")};
  return {QStringLiteral("checkmark.seal.fill"), Theme::primaryBright, Loc::text("Aucun rappel ouvert"),
          Loc::text("La tour est vide. Les prochains rappels ouverts réapparaîtront ici."), Loc::text("Actualiser")};
}

ReminderEmptyPanel::ReminderEmptyPanel(bool authorized, std::function<void()> onRefresh, QWidget* parent)
    : PanelBox({Theme::cardElevated, 0.94, Theme::primary, 0.38, 1, false, 14}, parent) {
  const Look state = look(authorized);
  QVBoxLayout* column = this->column();
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  column->addWidget(new SymbolView(state.symbol, 24, state.symbolColor, this), 0, Qt::AlignHCenter);
  auto* title = new ThemedText(state.title, Theme::display(20), Theme::text, this);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title, 0, Qt::AlignHCenter);
  auto* text = new ThemedText(state.text, Theme::body(11), Theme::textDim, this);
  text->setWordWrap(true);
  // Takes the card's width and as many lines as it needs there.
  text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  text->setAlignment(Qt::AlignHCenter);
  column->addWidget(text);
  // The arrow is the same in both states; only the caption comes from `look`.
  button_ =
      KitButtons::withSymbol(KitButtons::filled(state.button, Theme::primary, this, Theme::onAccentText),
                             QStringLiteral("arrow.clockwise"), Theme::onAccentText);
  button_->setObjectName(QStringLiteral("reminder-empty-refresh"));
  button_->setDefault(true);
  // The handler owns the function from here on. It may be empty, and calling an empty
  // `std::function` throws, so the check turns such a click into nothing.
  connect(button_, &QAbstractButton::clicked, this, [onRefresh = std::move(onRefresh)] {
    if (onRefresh) onRefresh();
  });
  column->addWidget(button_, 0, Qt::AlignHCenter);
}
