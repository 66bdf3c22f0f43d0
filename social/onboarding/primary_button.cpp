/*
 * Draws the title through a label child on the panel button's row and follows the enabled state
 * with an opacity effect, added or removed in changeEvent().
 */
#include "social/onboarding/primary_button.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

PrimaryButton::PrimaryButton(const QString& title, QWidget* parent)
    : PanelButton({.fill = Theme::primary, .stroke = Theme::border, .strokeWidth = 2, .radius = 11}, parent) {
  setText(title);
  auto* label = new ThemedText(title, Theme::body(13, true), Theme::onAccentText, this);
  label->setTracking(0.5);
  row()->setContentsMargins(22, 10, 22, 10);
  add(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double PrimaryButton::opacity() const { return isEnabled() ? 1.0 : kDisabledOpacity; }

void PrimaryButton::changeEvent(QEvent* event) {
  PanelButton::changeEvent(event);
  if (event->type() != QEvent::EnabledChange) return;
  if (isEnabled()) {
    // The widget owns its effect: setting null or a new one deletes the one before, so no pointer
    // is kept.
    setGraphicsEffect(nullptr);
  } else {
    auto* dim = new QGraphicsOpacityEffect(this);
    dim->setOpacity(kDisabledOpacity);
    setGraphicsEffect(dim);
  }
}
