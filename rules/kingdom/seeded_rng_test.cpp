#include "rules/kingdom/seeded_rng.h"

#include <gtest/gtest.h>

namespace {

using WorldQuests::SeededRNG;

// How many values a generator has produced since `from`: each draw adds the
// golden gamma to the state, and the gamma is odd, hence invertible mod 2^64.
std::uint64_t drawsSince(std::uint64_t from, const SeededRNG& rng) {
  std::uint64_t inverse = WorldQuests::kGoldenGamma;  // Newton: 6 steps reach 64 bits
  for (int i = 0; i < 6; ++i) inverse *= 2 - WorldQuests::kGoldenGamma * inverse;
  return (rng.state - from) * inverse;
}

TEST(SeededRNG, DaySeedIsWideDjb2) {
  EXPECT_EQ(WorldQuests::stableSeed(QString()), 5381u);
  EXPECT_EQ(WorldQuests::stableSeed(QStringLiteral("2025-03-01")), 0x7267ebb45837096cULL);
  EXPECT_EQ(SeededRNG::forBoard(0).state, WorldQuests::kGoldenGamma);
  EXPECT_EQ(SeededRNG::forBoard(5381).state, 5381u);
}

TEST(SeededRNG, FollowsTheReferenceSplitMix64) {
  SeededRNG rng(0);
  EXPECT_EQ(rng.next(), 0xe220a8397b1dcdafULL);
  EXPECT_EQ(rng.next(), 0x6e789e6aa1b965f4ULL);
  EXPECT_EQ(rng.next(), 0x06c45d188009454fULL);
}

TEST(SeededRNG, BoundedDrawsRejectTheBiasedZone) {
  SeededRNG small(0);
  for (std::uint64_t n : {1u, 2u, 3u}) EXPECT_EQ(small.next(n), 0u) << n;
  EXPECT_EQ(small.next(7), 6u);
  EXPECT_EQ(small.next(1000), 106u);

  // Just above 2^63 nearly half of all products fall in the rejected zone.
  const std::uint64_t wide = (1ULL << 63) + 1;
  const struct {
    std::uint64_t value;
    std::uint64_t draws;
  } expected[] = {{243808509735772839ULL, 3},
                  {8954805688390271222ULL, 1},
                  {980875101213047373ULL, 1},
                  {1603648013000153456ULL, 2}};
  SeededRNG rng(0);
  for (const auto& e : expected) {
    const std::uint64_t before = rng.state;
    EXPECT_EQ(rng.next(wide), e.value);
    EXPECT_EQ(drawsSince(before, rng), e.draws);
  }
}

TEST(SeededRNG, ShuffleDrawsOncePerPositionButTheLast) {
  SeededRNG rng(42);
  QStringList one{QStringLiteral("x")};
  WorldQuests::shuffle(one, rng);
  EXPECT_EQ(rng.state, 42u);

  QList<int> five{1, 2, 3, 4, 5};
  WorldQuests::shuffle(five, rng);
  EXPECT_GE(drawsSince(42, rng), 4u);
  std::sort(five.begin(), five.end());
  EXPECT_EQ(five, (QList<int>{1, 2, 3, 4, 5}));
}

TEST(SeededRNG, PickIsReproducibleAndSorted) {
  const QStringList abc{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")};
  const QStringList tickets{"t5", "t1", "t4", "t2", "t3", "t6"};
  const struct {
    const char* day;
    QStringList fromAbc;
    QStringList fromTickets;
  } cases[] = {
      {"2025-03-01", {"a", "c"}, {"t1", "t2", "t3"}},
      {"2025-03-02", {"b", "c"}, {"t1", "t2", "t6"}},
      {"2025-03-03", {"a", "b"}, {"t3", "t4", "t6"}},
  };
  for (const auto& c : cases) {
    SeededRNG rng = SeededRNG::forBoard(WorldQuests::stableSeed(QString::fromUtf8(c.day)));
    EXPECT_EQ(WorldQuests::pick(abc, 2, rng), c.fromAbc) << c.day;
    EXPECT_EQ(WorldQuests::pick(tickets, 3, rng), c.fromTickets) << c.day;
  }
}

TEST(SeededRNG, PickWithoutAChoiceDrawsNothing) {
  const QStringList ids{QStringLiteral("b"), QStringLiteral("\U0001F600"), QStringLiteral("\uFF5E"),
                        QStringLiteral("a"), QStringLiteral("b")};
  SeededRNG rng(7);
  EXPECT_TRUE(WorldQuests::pick(ids, 0, rng).isEmpty());
  EXPECT_TRUE(WorldQuests::pick(ids, -3, rng).isEmpty());
  const QStringList all{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"),
                        QStringLiteral("\uFF5E"), QStringLiteral("\U0001F600")};
  EXPECT_EQ(WorldQuests::pick(ids, 5, rng), all);
  EXPECT_EQ(WorldQuests::pick(ids, 9, rng), all);
  EXPECT_EQ(rng.state, 7u);
}

}  // namespace
