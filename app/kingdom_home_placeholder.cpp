/*
 * Lays out a top row holding one button, which is handed the caller's callback for leaving this
 * home.
 */
#include "app/kingdom_home_placeholder.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/calendar_home_mode_toggle_button.h"
#include "app/ui/localized.h"

KingdomHomePlaceholder::KingdomHomePlaceholder(std::function<void()> onSwitchMode, QWidget* parent)
    : PlaceholderView(QStringLiteral("kingdom-home"), parent) {
  setObjectName(QStringLiteral("kingdom-home"));
  auto* column = new QVBoxLayout(this);
  // The top controls sit where the calendar's own round buttons do.
  column->setContentsMargins(84, 7, 16, 16);
  auto* controls = new QHBoxLayout;
  switch_ = new CalendarHomeModeToggleButton(localized("Basculer vers le calendrier"), QStringLiteral("calendar"),
                                             false, std::move(onSwitchMode), this);
  switch_->setObjectName(QStringLiteral("switch-to-calendar"));
  controls->addWidget(switch_);
  controls->addStretch();
  column->addLayout(controls);
  // This stretch takes the spare height below the row; without it the controls would not stay at
  // the top.
  column->addStretch();
}
