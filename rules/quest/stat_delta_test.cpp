/*
 * Merges maps that share one stat: chaos at 1 and -1 must stay as an entry of 0.
 */
#include "rules/quest/stat_delta.h"

#include <gtest/gtest.h>

namespace {

TEST(StatDelta, MergesKeyByKeyKeepingZeros) {
  const StatMap a{{StatKey::love, 2}, {StatKey::chaos, 1}};
  const StatMap b{{StatKey::chaos, -1}, {StatKey::wisdom, 3}};
  EXPECT_EQ(StatDelta::merged(a, b),
            (StatMap{{StatKey::love, 2}, {StatKey::chaos, 0}, {StatKey::wisdom, 3}}));
  EXPECT_EQ(StatDelta::merged({}, {}), StatMap());
}

}  // namespace
