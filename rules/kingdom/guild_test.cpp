/*
 * Pins the guild's level costs, the split of an XP total into level and progress, and the rank
 * titles against fixed tables. The first costs of the level table, 800, 2341 and 4512, come back
 * as the thresholds of the totals test.
 */
#include "rules/kingdom/guild.h"

#include <gtest/gtest.h>

namespace {

TEST(Guild, LevelCostsArePinnedForLevels1To50) {
  // 300·n + 500·n^1.8 rounded halves away, computed apart from the code.
  const qint64 expected[] = {
      800,    2341,   4512,   7263,   10560,  14379,  18701,  23512,  28798,  34548,  40752,  47402,  54490,
      62010,  69954,  78317,  87093,  96278,  105867, 115856, 126240, 137016, 148180, 159728, 171658, 183966,
      196649, 209705, 223130, 236923, 251080, 265600, 280480, 295717, 311310, 327257, 343555, 360203, 377199,
      394541, 412227, 430256, 448626, 467335, 486382, 505765, 525483, 545534, 565917, 586631,
  };
  for (qint64 level = 1; level <= 50; ++level)
    EXPECT_EQ(Guild::xpForLevel(level), expected[level - 1]) << level;
}

TEST(Guild, LevelFromTotal) {
  // Level 3 opens at 800 + 2341 = 3141, so 3140 is still level 2 with 2340 gained, and 5000 is
  // 1859 into level 3. A negative total counts as 0.
  const struct {
    qint64 total, level, into, next;
  } cases[] = {
      {-50, 1, 0, 800},      {0, 1, 0, 800},     {799, 1, 799, 800},    {800, 2, 0, 2341},
      {3140, 2, 2340, 2341}, {3141, 3, 0, 4512}, {5000, 3, 1859, 4512},
  };
  for (const auto& c : cases) {
    const LevelInfo info = Guild::levelFromTotalXp(c.total);
    EXPECT_EQ(info.level, c.level) << c.total;
    EXPECT_EQ(info.xpIntoLevel, c.into) << c.total;
    EXPECT_EQ(info.xpForNext, c.next) << c.total;
    EXPECT_DOUBLE_EQ(info.progress, double(c.into) / double(c.next)) << c.total;
  }
  // The largest total must still end in a level, beyond the pinned table.
  EXPECT_GT(Guild::levelFromTotalXp(std::numeric_limits<qint64>::max()).level, 50);
}

TEST(Guild, RankTitles) {
  const struct {
    qint64 level;
    const char* title;
  } cases[] = {{-3, "Guilde naissante"}, {0, "Guilde naissante"}, {2, "Guilde naissante"},  {3, "Confrérie"},
               {12, "Légion"},           {19, "Dynastie"},        {99, "Guilde légendaire"}};
  for (const auto& c : cases) EXPECT_EQ(Guild::rankTitle(c.level), QString::fromUtf8(c.title)) << c.level;
}

}  // namespace
