#pragma once
// The kingdom home until the kingdom's own screens land: the window
// background and, among its top controls, the button back to the calendar.

#include <functional>

#include "app/placeholder_view.h"

class CalendarHomeModeToggleButton;

class KingdomHomePlaceholder : public PlaceholderView {
  Q_OBJECT

 public:
  KingdomHomePlaceholder(std::function<void()> onSwitchMode, QWidget* parent = nullptr);

  CalendarHomeModeToggleButton* switchButton() const { return switch_; }

 private:
  CalendarHomeModeToggleButton* switch_;
};
