#pragma once
// The column of the selected day that the living week and the month table
// open on their right: it comes in from the screen's right edge as it fades
// in, and goes back the same way, on the spring of their selection. Without
// a tick it stands or goes at once.

#include "app/ui/spring_easing.h"

class AnimationTick;
class ForgePanelTransition;
class QWidget;

namespace KingdomWeekSideColumn {

inline constexpr Spring kSelectionSpring{0.16, 0.85};

// `column` is a child of `screen`, hidden; the transition belongs to `screen`.
ForgePanelTransition* transition(QWidget* column, QWidget* screen, AnimationTick* tick);

}  // namespace KingdomWeekSideColumn
