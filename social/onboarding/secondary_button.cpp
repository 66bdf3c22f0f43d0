/*
 * Sets the title as the button's text and again as a label child, with `small` choosing the corner
 * radius, font size and padding together; the size policy is fixed.
 */
#include "social/onboarding/secondary_button.h"

#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

SecondaryButton::SecondaryButton(const QString& title, bool small, QWidget* parent)
    : PanelButton(
          {.fill = Theme::card, .stroke = Theme::border, .strokeWidth = 1.5, .radius = small ? 8.0 : 11.0},
          parent) {
  setText(title);
  add(new ThemedText(title, Theme::body(small ? 11 : 13, true), Theme::primary, this));
  if (small)
    row()->setContentsMargins(12, 6, 12, 6);
  else
    row()->setContentsMargins(18, 9, 18, 9);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
