/*
 * Checks the sway first as plain arithmetic, then as a live object on a tick whose time the test
 * sets. The fixture allows desktop motion and lifts that override afterwards, so no setting leaks
 * into other tests.
 */
#include "kingdom/live/kingdom_live_drift_modifier.h"

#include <gtest/gtest.h>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/preferences/memory_preferences.h"

namespace {

const QString kAmbientMotion = QStringLiteral("kingdom.live.ambientMotion");

struct KingdomLiveDriftMotion : ::testing::Test {
  KingdomLiveDriftMotion() { DesktopMotion::overrideForTesting(true); }
  ~KingdomLiveDriftMotion() override { DesktopMotion::overrideForTesting(std::nullopt); }

  // Declared before the tick that reads it. Starting at 1000 instead of 0 shows that elapsed time
  // counts from the start of the sway.
  qint64 nowMs = 1000;
  AnimationTick tick{[this] { return nowMs; }};
  MemoryPreferences preferences;
};

TEST(KingdomLiveDrift, EachSeedSwaysToItsOwnOffsetOverItsOwnPeriod) {
  const struct {
    int seed;
    QPointF amplitude;
    double period;
  } cases[] = {
      {0, {2, -1}, 2.2},  {7, {-3, 2}, 2.86}, {-1, {-1, 0}, 1.98}, {2, {4, 1}, 2.64},
      {3, {-2, -2}, 2.86}, {4, {3, 1}, 2.2},  {5, {-4, 2}, 2.42},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomLiveDriftModifier::amplitude(c.seed), c.amplitude) << c.seed;
    EXPECT_DOUBLE_EQ(KingdomLiveDriftModifier::periodSeconds(c.seed), c.period) << c.seed;
    // Rounded, as 2.86 × 1000 need not be exactly 2860 in floating point and truncation could lose
    // a millisecond.
    const qint64 periodMs = qRound64(c.period * 1000);
    EXPECT_EQ(KingdomLiveDriftModifier::offsetAt(c.seed, 0), QPointF()) << c.seed;
    EXPECT_EQ(KingdomLiveDriftModifier::offsetAt(c.seed, periodMs / 2), c.amplitude / 2) << c.seed;
    EXPECT_EQ(KingdomLiveDriftModifier::offsetAt(c.seed, periodMs), c.amplitude) << c.seed;
    // One and a half periods, 4290 ms for seed 7: half-way back, so the same point as half-way
    // out.
    EXPECT_EQ(KingdomLiveDriftModifier::offsetAt(c.seed, 3 * periodMs / 2), c.amplitude / 2) << c.seed;
    EXPECT_EQ(KingdomLiveDriftModifier::offsetAt(c.seed, 2 * periodMs), QPointF()) << c.seed;
  }
}

// Each case withdraws one of the three permissions and leaves the others in place.
TEST_F(KingdomLiveDriftMotion, StaysStillWithoutATickWhenMotionIsNotAllowed) {
  const struct {
    const char* what;
    bool enabled;
    bool animations;
    std::optional<bool> preference;
  } cases[] = {
      {"disabled", false, true, std::nullopt},
      {"animations off", true, false, std::nullopt},
      {"preference off", true, true, false},
  };
  for (const auto& c : cases) {
    DesktopMotion::overrideForTesting(c.animations);
    if (c.preference) preferences.set(kAmbientMotion, *c.preference);
    KingdomLiveDriftModifier drift(0, c.enabled, &preferences, &tick);
    drift.start();
    // Half a sweep of seed 0, where a moving view would stand at (1, −0.5).
    nowMs += 1100;
    tick.advance();
    EXPECT_FALSE(drift.isDrifting()) << c.what;
    EXPECT_EQ(drift.offset(), QPointF()) << c.what;
    EXPECT_EQ(tick.subscriberCount(), 0) << c.what;
    // The preferences are shared by the cases, so a stored refusal must not reach the next one.
    preferences.remove(kAmbientMotion);
  }
}

TEST_F(KingdomLiveDriftMotion, ThePreferenceStopsAndRestartsTheSway) {
  KingdomLiveDriftModifier drift(7, true, &preferences, &tick);
  QList<QPointF> painted;
  QObject::connect(&drift, &KingdomLiveDriftModifier::offsetChanged, [&](QPointF offset) { painted.append(offset); });
  EXPECT_FALSE(drift.isDrifting());
  drift.start();
  ASSERT_TRUE(drift.isDrifting());
  EXPECT_EQ(tick.subscriberCount(), 1);
  nowMs += 2860;
  tick.advance();
  // 2860 ms is one full period of seed 7, so the single frame lands on the whole amplitude.
  // Starting by itself sent nothing.
  EXPECT_EQ(painted, QList<QPointF>{QPointF(-3, 2)});

  preferences.set(kAmbientMotion, false);
  EXPECT_FALSE(drift.isDrifting());
  EXPECT_EQ(drift.offset(), QPointF());
  EXPECT_EQ(tick.subscriberCount(), 0);
  // Stopping sends one last zero, so a listener draws the view at rest.
  EXPECT_EQ(painted.last(), QPointF());

  preferences.set(kAmbientMotion, true);
  EXPECT_TRUE(drift.isDrifting());
  nowMs += 1430;
  // The sway began again from zero: 1430 ms is half a period, so half of (−3, 2).
  EXPECT_EQ(drift.offset(), QPointF(-1.5, 1));

  // The desktop stops animations: the next frame puts the view to rest.
  DesktopMotion::overrideForTesting(false);
  // Already zero before the next frame, although the object still counts as drifting until that
  // frame.
  EXPECT_EQ(drift.offset(), QPointF());
  tick.advance();
  EXPECT_FALSE(drift.isDrifting());
  EXPECT_EQ(tick.subscriberCount(), 0);
}

}  // namespace
