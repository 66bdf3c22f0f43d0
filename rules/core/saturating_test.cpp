#include "rules/core/saturating.h"

#include <gtest/gtest.h>

TEST(Saturating, ADifferenceThatWouldOverflowStopsAtTheLimitOnItsSide) {
  constexpr qint64 max = std::numeric_limits<qint64>::max();
  constexpr qint64 min = std::numeric_limits<qint64>::min();
  const struct {
    qint64 a, b, difference;
  } cases[] = {
      {5000, 1800, 3200}, {0, 5, -5},     {max, -1, max}, {min, 1, min},
      {0, min, max},      {-1, min, max}, {-2, max, min},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " - " << c.b);
    EXPECT_EQ(Numeric::saturatingSub(c.a, c.b), c.difference);
  }
}
