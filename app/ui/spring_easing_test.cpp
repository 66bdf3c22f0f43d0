#include "app/ui/spring_easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double peak(const Spring& s) {
  double m = 0;
  for (double t = 0; t < 3; t += 0.001) m = std::max(m, s.value(t));
  return m;
}

TEST(SpringEasing, StartsAtRestAndSettlesOnTheTarget) {
  for (const Spring& s : {Spring{}, Spring{0.3, 0.5}, Spring{0.5, 1.0}, Spring{0.5, 1.6}}) {
    EXPECT_EQ(s.value(0), 0);
    const double settle = s.settlingDuration();
    EXPECT_GT(settle, 0);
    EXPECT_NEAR(s.value(settle), 1, 0.001);
    EXPECT_NEAR(s.value(settle + 1), 1, 0.001);
  }
}

// The settling time is where the position last stands outside the
// tolerance, whatever the scan skips: the whole scan to the horizon, step by
// step, gives the same answer for springs of every kind.
TEST(SpringEasing, SettlingIsTheLastStepOutsideTheTolerance) {
  for (const double response : {0.05, 0.25, 0.55, 1.2, 3.0}) {
    for (const double damping : {0.0, 0.15, 0.5, 0.825, 0.99, 1.0, 1.01, 1.6, 4.0}) {
      for (const double tolerance : {0.001, 0.01, 0.2}) {
        const Spring spring{response, damping};
        double last = 0;
        for (double t = 0.001; t <= 10.0; t += 0.001)
          if (std::abs(1 - spring.value(t)) >= tolerance) last = t;
        EXPECT_EQ(spring.settlingDuration(tolerance), last + 0.001)
            << response << ' ' << damping << ' ' << tolerance;
      }
    }
  }
}

TEST(SpringEasing, OvershootsOnlyBelowCriticalDamping) {
  EXPECT_GT(peak(Spring{0.5, 0.5}), 1.05);
  EXPECT_GT(peak(Spring{}), 1.0);
  EXPECT_LE(peak(Spring{0.5, 1.0}), 1.0);
  EXPECT_LE(peak(Spring{0.5, 1.6}), 1.0);
}

TEST(SpringEasing, CurveRunsFromZeroToExactlyOne) {
  const QEasingCurve curve = springEasing();
  EXPECT_EQ(curve.valueForProgress(0), 0);
  EXPECT_EQ(curve.valueForProgress(1), 1);
  EXPECT_GT(curve.valueForProgress(0.5), 0.9);
  EXPECT_GT(springDurationMs(), 300);
  EXPECT_LT(springDurationMs(), 2000);
}

}  // namespace
