// The overlay window on a real X server (CTest: overlay_panel_x11, under a
// virtual display); elsewhere this skips.
#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

#include "app/overlay_panel.h"
#include "app/testing/theater_test_bed.h"
#include "app/ui/animation_tick.h"
#include "platform/testing/log_capture.h"

namespace {

// The panel gives no access to its window, so it is found by object name; null until present has
// built one.
QWidget* stageWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String("overlay-stage")) return widget;
  return nullptr;
}

// The click goes through the X server, which decides what window receives it; a synthetic Qt event
// would go straight to a widget and prove nothing about input passing through. A failed ASSERT
// leaves only this helper, not the test.
void click(QPoint at) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                               QStringLiteral("click"), QStringLiteral("1")}),
            0);
}

TEST(OverlayPanelX11, OverlaysOnlyUnderACompositingManagerCoveringTheScreenAndLettingClicksThrough) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "runs on a virtual display (CTest: overlay_panel_x11)";
  TheaterTestBed bed;
  AnimationTick tick;
  OverlayPanel panel(tick);
  OverlayTheater theater({bed.prefs, bed.cloud, bed.clock, bed.scheduler, bed.character, bed.voice, panel});
  const OverlayScene flyby = OverlayScene::griffonFlyby(QStringLiteral("Revue"));

  {
    LogCapture log;
    EXPECT_FALSE(theater.play(flyby));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("Ménagerie: play ignoré (surimpression indisponible)")));
    EXPECT_FALSE(stageWindow());
  }

  QProcess compositor;
  compositor.start(QStringLiteral("xcompmgr"), {});
  ASSERT_TRUE(compositor.waitForStarted());
  // A started process has not necessarily claimed the compositing selection yet, so the wait is on
  // available.
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.available(); }));

  QPushButton below(QStringLiteral("Dessous"));
  below.setGeometry(100, 100, 200, 80);
  int clicks = 0;
  QObject::connect(&below, &QPushButton::clicked, [&] { ++clicks; });
  below.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));

  ASSERT_TRUE(theater.play(flyby));
  QWidget* stage = stageWindow();
  ASSERT_TRUE(stage);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(stage));
  // The panel takes the screen under the pointer, so this expects the pointer to be on the primary
  // one.
  EXPECT_EQ(stage->geometry(), QGuiApplication::primaryScreen()->geometry());
  EXPECT_TRUE(stage->windowFlags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_NE(QApplication::activeWindow(), stage);

  // At its requested place the button covers x 100 to 299 and y 100 to 179, so the click lands at
  // (199, 139), beneath the stage.
  click(below.geometry().center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));

  // The next scene reuses the same window.
  bed.scheduler.advance(OverlayTheater::kFlybyDuration + OverlayTheater::kEndDelay);
  // play refuses while a scene runs, so the clock first had to pass the flyby's duration and its
  // end delay.
  ASSERT_TRUE(theater.play(OverlayScene::peon(QStringLiteral("Zug"))));
  EXPECT_EQ(stageWindow(), stage);

  compositor.terminate();
  compositor.waitForFinished();
}

}  // namespace
