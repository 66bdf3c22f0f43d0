#include "calendar/card/spinning_angle.h"

#include <gtest/gtest.h>

#include "app/ui/animation_tick.h"
#include "calendar/openings/openings_sheet_parts.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// The busy marks turn a circle every 0.7 s on the tick while they run and
// ease back to rest after; without motion they stand at rest and the tick
// never runs.
TEST(SpinningAngle, TurnsOnTheTickWhileRunningAndStandsStillWithoutMotion) {
  for (const bool motion : {true, false}) {
    DesktopMotion::overrideForTesting(motion);
    qint64 now = 0;
    AnimationTick tick([&now] { return now; });
    // The booking requests' spinner is one of them.
    OpeningsSheetParts::Spinner spinner(&tick, nullptr);
    spinner.setSpinning(true);
    EXPECT_EQ(tick.isRunning(), motion);
    QList<qreal> frames;
    for (const qint64 at : {175, 350}) {
      now = at;
      tick.advance();
      frames << spinner.degrees();
    }
    if (motion)
      EXPECT_EQ(frames, (QList<qreal>{90, 180}));
    else
      EXPECT_EQ(frames, (QList<qreal>{0, 0}));

    spinner.setSpinning(false);
    now += SpinningAngle::kSettleMs;
    tick.advance();
    EXPECT_EQ(spinner.degrees(), 0);
    EXPECT_FALSE(tick.isRunning());
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
