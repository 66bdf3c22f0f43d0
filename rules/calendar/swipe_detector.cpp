#include "rules/calendar/swipe_detector.h"

#include <cmath>

std::optional<int> SwipeDetector::feed(double deltaX, double deltaY, Phase phase) {
  switch (phase) {
    case Phase::began:
    case Phase::ended:
    case Phase::cancelled:
      accumX = 0;
      fired = false;
      return std::nullopt;
    case Phase::other:
      return std::nullopt;
    case Phase::changed:
      break;
  }
  // Written as "not less than" would let NaN through; this comparison is false for NaN.
  if (!(std::abs(deltaY) < std::abs(deltaX))) return std::nullopt;
  accumX += deltaX;
  if (fired || !(std::abs(accumX) > threshold)) return std::nullopt;
  fired = true;
  return accumX < 0 ? 1 : -1;
}
