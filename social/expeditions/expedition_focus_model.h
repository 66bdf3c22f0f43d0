#pragma once
// What the running expedition shows at one moment: the time left as a
// clock, the laps walked, and the shade over the battleground.

#include <QString>

#include "app/ui/color_pair.h"
#include "rules/kingdom/expedition_state.h"

struct ExpeditionFocusLook {
  QString targetTitle;
  QString clock;  // "24:59"
  int completedLaps = 0;

  static ExpeditionFocusLook at(const ExpeditionState& expedition, Instant now);

  // Minutes (not folded into hours), ":", two-digit seconds, the seconds
  // rounded up and never below 0: 59.2 s reads 1:00, 180 minutes 180:00.
  static QString clockText(double remainingSeconds);
  // The shade's opacity at the top, lighter under the dark appearance.
  static double shadeTop(Appearance appearance) { return appearance == Appearance::dark ? 0.34 : 0.48; }
  static constexpr double kShadeBottom = 0.64;
};
