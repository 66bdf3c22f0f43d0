/*
 * Drives the slide with a hand-moved clock and checks the states between and after toggles. Each
 * test builds a fresh window, panel and tick, then steps time in frames of 16 ms.
 */
#include "calendar/screen/panel_slide.h"

#include <gtest/gtest.h>

#include <QGraphicsEffect>
#include <QWidget>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

// The side panels' slide: the frames in between, and a toggle during the
// slide that still ends as the last toggle says, nothing left half drawn.

namespace {

// Members are built in this order, and the slide needs the panel and the tick before it. The
// window is not yet shown at that point, so its child does not count as hidden and the slide
// starts as shown.
struct Slide {
  qint64 now = 1000;
  AnimationTick tick{[this] { return now; }};
  QWidget window;
  QWidget* panel = new QWidget(&window);
  PanelSlide slide{*panel, 300, 200, true, tick};

  Slide() {
    panel->setFixedWidth(300);
    window.show();
  }
  void run(qint64 ms) {
    // Time moves in whole frames, so a request is rounded up: run(100) makes 7 steps, 112 ms.
    for (qint64 t = 0; t < ms; t += 16) {
      now += 16;
      tick.advance();
    }
  }
  // The opacity effect must be gone too; one left behind means the slide has not been finished
  // off.
  bool whole() const { return panel->isVisible() && panel->width() == 300 && !panel->graphicsEffect(); }
};

}  // namespace

TEST(PanelSlide, HidesThenShowsThroughFramesInBetween) {
  Slide s;
  s.slide.setShown(false);
  EXPECT_TRUE(s.panel->isVisible());  // still drawn while it slides
  // 96 of 200 ms is 0.48 of the time, eased to about 0.46, so progress stands near 0.54 and the
  // width near 162.
  s.run(96);
  EXPECT_GT(s.slide.progress(), 0.0);
  EXPECT_LT(s.slide.progress(), 1.0);
  EXPECT_LT(s.panel->maximumWidth(), 300);
  ASSERT_TRUE(s.panel->graphicsEffect());
  s.run(200);
  EXPECT_FALSE(s.slide.animating());
  EXPECT_FALSE(s.panel->isVisible());
  EXPECT_FALSE(s.panel->graphicsEffect());
  EXPECT_FALSE(s.tick.isRunning());

  s.slide.setShown(true);
  EXPECT_TRUE(s.panel->isVisible());
  EXPECT_LT(s.panel->maximumWidth(), 300);
  s.run(300);
  EXPECT_TRUE(s.whole());
}

TEST(PanelSlide, TwoQuickTogglesEndAsTheLastOneSays) {
  // From no frame at all between the toggles to 192 ms, when the panel is almost gone.
  const struct { qint64 between; } cases[] = {{0}, {16}, {100}, {190}};
  for (const auto& c : cases) {
    Slide s;
    s.slide.setShown(false);
    s.run(c.between);
    s.slide.setShown(true);
    s.run(300);
    EXPECT_TRUE(s.whole()) << c.between;
    EXPECT_FALSE(s.slide.animating());
    s.slide.setShown(false);
    s.run(c.between);
    s.slide.setShown(true);
    s.slide.setShown(false);
    s.run(300);
    EXPECT_FALSE(s.panel->isVisible()) << c.between;
    // A hidden panel must have its own width back, not the 0 of the slide's end.
    EXPECT_EQ(s.panel->maximumWidth(), 300);
  }
  EXPECT_DOUBLE_EQ(PanelSlide::eased(0), 0);
  EXPECT_DOUBLE_EQ(PanelSlide::eased(0.5), 0.5);
  EXPECT_DOUBLE_EQ(PanelSlide::eased(1), 1);
}

TEST(PanelSlide, WithoutMotionThePanelIsWholeOrHiddenAtOnce) {
  DesktopMotion::overrideForTesting(false);
  Slide s;
  s.slide.setShown(false);
  EXPECT_FALSE(s.panel->isVisible());
  EXPECT_FALSE(s.tick.isRunning());
  s.slide.setShown(true);
  EXPECT_TRUE(s.whole());
  EXPECT_FALSE(s.tick.isRunning());
  DesktopMotion::overrideForTesting(std::nullopt);
}
