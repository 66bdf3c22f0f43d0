#pragma once
// The first run's other actions ("Retour", a permission's two buttons): the
// title in the primary colour on a card, normal or small.

#include "app/ui/panel_button.h"

class SecondaryButton : public PanelButton {
  Q_OBJECT

 public:
  // `title` is shown as given (already localised).
  SecondaryButton(const QString& title, bool small, QWidget* parent = nullptr);
};
