#include "calendar/grid/forge_burst.h"

#include <gtest/gtest.h>

TEST(ForgeBurst, TheHaloAndTheLabelRunTheirCurvesFromTheirOwnStarts) {
  ForgeBurst burst(QStringLiteral("quest_a"), 1, QStringLiteral("⚔️ Quête forgée"), 1000);
  EXPECT_FALSE(burst.rise(1000));
  burst.showLabel(2000);
  burst.showLabel(2500);  // shown once: its start stays
  const struct {
    qint64 at;
    double haloScale, haloOpacity;
    double riseScale, riseOpacity, riseOffset;
    bool animating;
  } frames[] = {
      {1000, 0.98, 0.5, 0.7, 1, -2, true},  // before the label's start, it waits at rest
      {1500, 1.22, 0, 0.7, 1, -2, false},   // the halo is done, the label not yet started
      {2000, 1.22, 0, 0.7, 1, -2, true},    // the label starts
      {3600, 1.22, 0, 1, 0, -32, false},    // and ends 1.6 s later
      {9000, 1.22, 0, 1, 0, -32, false},
  };
  for (const auto& f : frames) {
    const ForgeBurst::Halo halo = burst.halo(f.at);
    EXPECT_DOUBLE_EQ(halo.scale, f.haloScale) << f.at;
    EXPECT_DOUBLE_EQ(halo.opacity, f.haloOpacity) << f.at;
    const ForgeBurst::Rise rise = *burst.rise(f.at);
    EXPECT_DOUBLE_EQ(rise.scale, f.riseScale) << f.at;
    EXPECT_DOUBLE_EQ(rise.opacity, f.riseOpacity) << f.at;
    EXPECT_DOUBLE_EQ(rise.offsetY, f.riseOffset) << f.at;
    EXPECT_EQ(burst.animating(f.at), f.animating) << f.at;
  }
  // Ease-out: quick at first, slow at the end.
  EXPECT_GT(ForgeBurst::easeOut(0.25), 0.35);
  EXPECT_LT(ForgeBurst::easeOut(0.25), 0.5);
  EXPECT_GT(ForgeBurst::easeOut(0.9), 0.98);
}
