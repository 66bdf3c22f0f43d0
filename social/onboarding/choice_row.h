#pragma once
// One choice of the first run (a narrative mode, a pronoun, a vocation): a
// picture, a bold name with an optional line under it and a check mark, on a
// rounded card that is tinted and outlined in the accent once chosen.

#include "app/ui/panel_button.h"

class ChoiceRow : public PanelButton {
  Q_OBJECT

 public:
  struct Content {
    QWidget* picture;  // the emoji or sprite at the start, owned by the row
    QString title;     // shown as given
    int titleSize = 15;
    QString subtitle;  // none when empty; wraps
    int verticalPadding = 11;
  };

  ChoiceRow(Content content, bool selected, QWidget* parent = nullptr);
  // The tint, the outline and the mark follow.
  void setSelected(bool selected);

  static constexpr int kMaxWidth = 440;  // the width of the flow's columns

 private:
  class SymbolView* mark_;
};
