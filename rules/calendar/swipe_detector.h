#pragma once
// Decides when one two-finger scroll gesture has travelled far enough sideways
// to page the week, and fires at most once per gesture.

#include <optional>

struct SwipeDetector {
  enum class Phase { began, changed, ended, cancelled, other };

  double threshold = 50;
  double accumX = 0;
  bool fired = false;

  explicit SwipeDetector(double threshold) : threshold(threshold) {}

  // +1 (towards later days) for a leftward swipe, -1 for a rightward one, at
  // the moment the accumulated horizontal distance strictly exceeds the
  // threshold. Mostly vertical events (|dy| >= |dx|, zero or NaN deltas
  // included) are not added. began, ended and cancelled start a new gesture.
  std::optional<int> feed(double deltaX, double deltaY, Phase phase);
};
