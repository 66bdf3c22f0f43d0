#include "calendar/screen/page_turn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// The page as it was fades out over the new one in 0.28 s on the tick;
// without motion the new page shows at once, uncovered.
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
    turn.turn();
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
    now = PageTurn::kDurationMs / 2;
    tick.advance();
    EXPECT_NEAR(opacity(), 0.5, 1e-9);
    now = PageTurn::kDurationMs;
    tick.advance();
    EXPECT_FALSE(turn.cover());
    EXPECT_FALSE(tick.isRunning());
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
