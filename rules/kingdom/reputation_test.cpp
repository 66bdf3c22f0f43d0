#include "rules/kingdom/reputation.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Reputation, PointsWeighTheBonds) {
  EXPECT_EQ(Reputation::points({2, 1, 1}), 19);
  EXPECT_EQ(Reputation::points({}), 0);
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  EXPECT_EQ(Reputation::points({kMax / 2, 0, 0}), kMax);
  EXPECT_EQ(Reputation::points({0, 0, -kMax}), std::numeric_limits<qint64>::min());
}

TEST(Reputation, ProgressThroughTheTiers) {
  const struct {
    qint64 points;
    qint64 index;
    const char* nameKey;
    std::optional<qint64> nextIndex;
    qint64 into;
    std::optional<qint64> span;
    double fraction;
  } cases[] = {
      {-40, 0, "reputation.tier.stranger", 1, -40, 25, -1.6},
      {0, 0, "reputation.tier.stranger", 1, 0, 25, 0.0},
      {24, 0, "reputation.tier.stranger", 1, 24, 25, 0.96},
      {25, 1, "reputation.tier.acquaintance", 2, 0, 50, 0.0},
      {149, 2, "reputation.tier.comrade", 3, 74, 75, 74.0 / 75.0},
      {150, 3, "reputation.tier.ally", 4, 0, 150, 0.0},
      {300, 4, "reputation.tier.companion", 5, 0, 250, 0.0},
      {899, 5, "reputation.tier.faithful", 6, 349, 350, 349.0 / 350.0},
      {900, 6, "reputation.tier.sworn", std::nullopt, 0, std::nullopt, 1.0},
      {5000, 6, "reputation.tier.sworn", std::nullopt, 4100, std::nullopt, 1.0},
  };
  for (const auto& c : cases) {
    const Reputation::Progress p = Reputation::progressForPoints(c.points);
    EXPECT_EQ(p.current, Reputation::tierForPoints(c.points)) << c.points;
    EXPECT_EQ(p.current.index, c.index) << c.points;
    EXPECT_EQ(p.current.nameKey, QString::fromUtf8(c.nameKey)) << c.points;
    EXPECT_EQ(p.next ? std::optional(p.next->index) : std::nullopt, c.nextIndex) << c.points;
    EXPECT_EQ(p.into, c.into) << c.points;
    EXPECT_EQ(p.span, c.span) << c.points;
    EXPECT_DOUBLE_EQ(p.fraction, c.fraction) << c.points;
  }
  EXPECT_EQ(Reputation::progress({2, 1, 1}), Reputation::progressForPoints(19));
}

}  // namespace
