#pragma once
// A stretch of time between two instants, the end not before the start.

#include "rules/core/instant.h"

struct DateInterval {
  Instant start;
  Instant end;

  double durationSeconds() const { return end.secondsSince(start); }
  // Intervals that only touch do not overlap.
  bool overlaps(const DateInterval& other) const { return other.start < end && start < other.end; }
  // `other` lies wholly within this one (as this one does).
  bool contains(const DateInterval& other) const { return start <= other.start && other.end <= end; }

  bool operator==(const DateInterval&) const = default;
};
