#pragma once
// A stretch of time between two instants, the end not before the start.

#include "rules/core/instant.h"

struct DateInterval {
  Instant start;
  Instant end;

  double durationSeconds() const { return end.secondsSince(start); }
  // Intervals that only touch do not overlap.
  bool overlaps(const DateInterval& other) const { return other.start < end && start < other.end; }

  bool operator==(const DateInterval&) const = default;
};
