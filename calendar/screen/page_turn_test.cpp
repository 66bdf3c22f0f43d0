#include "calendar/screen/page_turn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>

#include "app/ui/animation_tick.h"
#include "calendar/screen/week_calendar_state.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// The page as it was fades out over the new one on the tick, ease-in-out,
// in 0.28 s for a typed sentence's day and 0.18 s for the scope word's page
// kind; without motion the new page shows at once, uncovered.
TEST(PageTurn, TheOldPageFadesOutOverTheNewAndNotAtAllWithoutMotion) {
  for (const bool motion : {true, false}) {
    DesktopMotion::overrideForTesting(motion);
    qint64 now = 0;
    AnimationTick tick([&now] { return now; });
    QWidget window;
    auto* page = new QWidget(&window);
    page->setGeometry(10, 20, 300, 200);
    window.show();
    PageTurn turn(*page, &tick);
    for (const int duration : {WeekCalendarState::kSentenceTurnMs, WeekCalendarState::kScopeTurnMs}) {
      SCOPED_TRACE(duration);
      turn.turn(duration);
      if (!motion) {
        EXPECT_FALSE(turn.cover());
        EXPECT_FALSE(tick.isRunning());
        continue;
      }
      ASSERT_TRUE(turn.cover());
      EXPECT_EQ(turn.cover()->geometry(), page->geometry());
      const auto opacity = [&turn] {
        return static_cast<QGraphicsOpacityEffect*>(turn.cover()->graphicsEffect())->opacity();
      };
      EXPECT_EQ(opacity(), 1);
      now += duration / 4;
      tick.advance();
      EXPECT_NEAR(opacity(), 1 - 0.125, 1e-9) << "ease-in-out: 2t² up to the middle";
      now += duration / 4;
      tick.advance();
      EXPECT_NEAR(opacity(), 0.5, 1e-9);
      now += duration / 2;
      tick.advance();
      EXPECT_FALSE(turn.cover());
      EXPECT_FALSE(tick.isRunning());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
