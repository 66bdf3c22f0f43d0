/*
 * Drives eased values with a hand-set clock: each test changes `now`, then calls advance() to
 * deliver one frame, so results depend on no real time. Motion is forced on or off first, because
 * the desktop's own setting would otherwise decide whether a move is animated. The tests check
 * both the value and whether the tick is still running, which shows when a value subscribes and
 * lets go.
 */
#include "app/ui/eased_value.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// Holds the motion override for one test; the destructor clears it even when an assertion leaves
// the test early.
struct Motion {
  explicit Motion(bool on) { DesktopMotion::overrideForTesting(on); }
  ~Motion() { DesktopMotion::overrideForTesting(std::nullopt); }
};

TEST(EasedValue, EasesOnTheTickOnlyWhileItMovesAndTurnsBackFromWhereItIs) {
  Motion motion(true);
  qint64 now = 1000;
  AnimationTick tick([&] { return now; });
  EasedValue fold(&tick, 180, QEasingCurve::InOutQuad);
  fold.moveTo(1);
  EXPECT_TRUE(tick.isRunning());
  // The curve is 2t² in its first half: 45 ms of 180 is t = 0.25, giving 0.125. The second half
  // mirrors it, so 135 ms gives 0.875.
  const struct {
    qint64 at;
    qreal value;
  } frames[] = {{1000, 0}, {1045, 0.125}, {1090, 0.5}, {1135, 0.875}, {1180, 1}};
  for (const auto& f : frames) {
    now = f.at;
    tick.advance();
    EXPECT_NEAR(fold.value(), f.value, 1e-9) << f.at;
  }
  EXPECT_FALSE(fold.moving());
  EXPECT_FALSE(tick.isRunning());

  // Folded again halfway through, it goes back from where it stands.
  fold.moveTo(0);
  // Half of the 180 ms, so the fold stands at 0.5 when it turns back.
  now += 90;
  tick.advance();
  fold.moveTo(1);
  const qreal turned = fold.value();
  now += 1;
  tick.advance();
  EXPECT_NEAR(fold.value(), turned, 0.01);
  // With the 1 ms above, 181 ms have passed since the turn, just beyond the full duration.
  now += 180;
  tick.advance();
  EXPECT_EQ(fold.value(), 1);
}

TEST(EasedValue, ATickHandedInLaterCarriesTheMovesFromThen) {
  Motion motion(true);
  qint64 now = 0;
  AnimationTick first([&] { return now; });
  AnimationTick second([&] { return now; });
  const Spring hover{0.12, 0.85};
  EasedValue scale(nullptr, hover, 1);
  scale.moveTo(1.04);
  EXPECT_EQ(scale.value(), 1.04) << "no tick yet: at once";

  scale.setTick(&first);
  scale.moveTo(1);
  EXPECT_TRUE(first.isRunning());
  now = 40;
  first.advance();
  EXPECT_NEAR(scale.value(), 1.04 - 0.04 * hover.value(0.04), 1e-9);
  // Another tick: the move under way lands, and the next one follows it.
  scale.setTick(&second);
  EXPECT_EQ(scale.value(), 1);
  EXPECT_FALSE(first.isRunning());
  scale.moveTo(1.04);
  EXPECT_TRUE(second.isRunning());
  EXPECT_FALSE(first.isRunning());
}

TEST(EasedValue, WithoutMotionOrTickItLandsAtOnce) {
  Motion still(false);
  AnimationTick tick([] { return 0; });
  EasedValue withTick(&tick, 180, QEasingCurve::InOutQuad);
  QSignalSpy moved(&withTick, &EasedValue::moved);
  withTick.moveTo(1);
  EXPECT_EQ(withTick.value(), 1);
  EXPECT_EQ(moved.size(), 1);
  EXPECT_FALSE(tick.isRunning());

  // Motion is allowed again, so the absent tick alone makes the next value land at once.
  DesktopMotion::overrideForTesting(true);
  EasedValue without(nullptr, 180, QEasingCurve::InOutQuad, 1);
  without.moveTo(0);
  EXPECT_EQ(without.value(), 0);
  EXPECT_FALSE(without.moving());

  // A tick gone first (a screen closing after the window's tick) leaves it
  // landing at once rather than reaching for the tick.
  auto gone = std::make_unique<AnimationTick>([] { return 0; });
  EasedValue outlived(gone.get(), 180, QEasingCurve::InOutQuad);
  gone.reset();
  outlived.moveTo(1);
  EXPECT_EQ(outlived.value(), 1);
  EXPECT_FALSE(outlived.moving());
}

}  // namespace
