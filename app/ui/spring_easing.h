#pragma once
// The springy motion of the screens: a damped spring released from 0 towards
// 1, described by its response (seconds per oscillation of the undamped
// spring) and its damping fraction (1 = critically damped, below 1 it
// overshoots and settles).

#include <QEasingCurve>

struct Spring {
  double response = 0.55;
  double dampingFraction = 0.825;

  // Position at `seconds` after release: 0 at 0, tending to 1.
  double value(double seconds) const;
  // The time after which the position stays within `tolerance` of 1.
  double settlingDuration(double tolerance = 0.001) const;
  bool operator==(const Spring&) const = default;
};

// The default spring as an easing curve over its settling duration: use
// `springDurationMs()` as the animation's duration. The curve ends at
// exactly 1.
QEasingCurve springEasing();
int springDurationMs();
