#pragma once
// The card the tower shows when no reminder is open: access not granted
// (amber bell, "Autoriser") or nothing left (seal, "Actualiser"). Both
// buttons run the same refresh, which asks for access when needed.

#include <functional>

#include "app/ui/color_pair.h"
#include "app/ui/panel_button.h"

class ReminderEmptyPanel : public PanelBox {
  Q_OBJECT

 public:
  struct Look {
    QString symbol;
    ColorPair symbolColor;
    QString title;
    QString text;
    QString button;
  };
  static Look look(bool authorized);

  ReminderEmptyPanel(bool authorized, std::function<void()> onRefresh, QWidget* parent = nullptr);

  PanelButton* button() const { return button_; }

 private:
  PanelButton* button_;
};
