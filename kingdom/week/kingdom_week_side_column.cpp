#include "kingdom/week/kingdom_week_side_column.h"

#include "kingdom/forge/forge_panel_transition.h"

namespace KingdomWeekSideColumn {

ForgePanelTransition* transition(QWidget* column, QWidget* screen, AnimationTick* tick) {
  ForgePanelTransition::Look look;
  look.enter = kSelectionSpring;
  look.leave = kSelectionSpring;
  look.fromTrailingEdge = true;
  return new ForgePanelTransition(column, screen, tick, look);
}

}  // namespace KingdomWeekSideColumn
