/*
 * Runs each value through all three roundings, so one row shows where they differ.
 */
#include "rules/core/double_to_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// -0.5 separates them best: truncation gives 0, floor and nearest both -1. The last two rows are
// 2^63, just out of range and so cut to kMax, and -2^63, which is exactly kMin. Infinities stop at
// the limits and NaN gives 0.
TEST(DoubleToInteger, TruncatesFloorsOrRoundsAndStopsAtTheLimits) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  constexpr qint64 kMin = std::numeric_limits<qint64>::min();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    qint64 truncated;
    qint64 floored;
    qint64 nearest;
  } cases[] = {
      {2.7, 2, 2, 3},
      {-2.7, -2, -3, -3},
      {-0.5, 0, -1, -1},
      {2.5, 2, 2, 3},
      {-2.0, -2, -2, -2},
      {0.0, 0, 0, 0},
      {1e300, kMax, kMax, kMax},
      {-1e300, kMin, kMin, kMin},
      {inf, kMax, kMax, kMax},
      {-inf, kMin, kMin, kMin},
      {std::nan(""), 0, 0, 0},
      {9223372036854775808.0, kMax, kMax, kMax},
      {-9223372036854775808.0, kMin, kMin, kMin},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Numeric::truncatedInt(c.value), c.truncated) << c.value;
    EXPECT_EQ(Numeric::flooredInt(c.value), c.floored) << c.value;
    EXPECT_EQ(Numeric::nearestInt(c.value), c.nearest) << c.value;
  }
}

}  // namespace
