#pragma once
// One target in the picker: its badge on a capsule, its title on at most
// two lines, and a mark that says whether it is selected. The whole row is
// one button.

#include "app/ui/panel_button.h"
#include "rules/kingdom/expedition_candidate.h"

class SymbolView;

class ExpeditionCandidateRow : public PanelButton {
  Q_OBJECT

 public:
  ExpeditionCandidateRow(const ExpeditionCandidate& candidate, bool selected, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

  static PanelStyle styleFor(bool selected);

 private:
  SymbolView* mark_;
  bool selected_ = false;
};
