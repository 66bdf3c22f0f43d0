#pragma once
// The small card a kingdom list shows in place of its rows when it has
// nothing to list: the caller's text, dim, on a translucent card as wide as
// it is given. The text wraps and is never cut.

#include "app/ui/panel_button.h"

class ThemedText;

class EmptyRealmMessage : public PanelBox {
  Q_OBJECT

 public:
  explicit EmptyRealmMessage(QString text, QWidget* parent = nullptr);
  QString text() const;

 private:
  ThemedText* text_;
};
