#pragma once
// What the result of an expedition shows: the outcome, the target, an
// epilogue, the reward earned (or that there is none), the way back, and
// where the walk home starts. A victory is an expedition whose issue is
// `defeated`; anything else, no issue included, reads as a retreat.

#include <QString>
#include <optional>

#include "app/ui/color_pair.h"
#include "rules/kingdom/expedition_state.h"

struct ExpeditionResultLook {
  bool victory = false;
  QString outcome;  // "VAINCU" or "REPLIÉ"
  ColorPair outcomeColor;
  QString targetTitle;  // as written
  QString epilogue;
  // "+120 XP" and "+30 🪙" for a victory, even of nothing.
  std::optional<QString> xpPill;
  std::optional<QString> goldPill;
  // "Aucune récompense" for a retreat.
  std::optional<QString> noReward;
  QString button;
  ColorPair buttonTint;
  QString backdrop;  // the picture's name
  // The walk home starts at the deadline after a victory, at the retreat
  // (or the deadline when it was not dated) otherwise.
  Instant walkStart;

  // The shade's opacity at the top, lighter under the dark appearance.
  static double shadeTop(Appearance appearance) { return appearance == Appearance::dark ? 0.34 : 0.50; }
  static constexpr double kShadeBottom = 0.68;

  static ExpeditionResultLook of(const ExpeditionState& expedition);
};
