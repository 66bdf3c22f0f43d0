#include "kingdom/panels/kingdom_rest_campfire_marker.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

using Look = KingdomRestCampfireMarker::Look;

TEST(KingdomRestCampfireMarker, NamesTheDeclaredRestOrTheDaysLoadAndLiftsOnlyWhenMotionIsAllowed) {
  struct Case {
    const char* name;
    Capacity::Level level;
    bool declared;
    bool hovering;
    bool motion;
    Look look;
  };
  const Case cases[] = {
      {"declared, whatever the level", Capacity::Level::overloaded, true, false, true,
       {"Jour de repos déclaré", "Le sanctuaire protège ta série", 1.0, 0, false}},
      {"overloaded", Capacity::Level::overloaded, false, true, true,
       {"Repos & capacité", "Royaume surchargé", 1.06, 2, true}},
      {"steady, motion reduced", Capacity::Level::steady, false, true, false,
       {"Repos & capacité", "Journée sereine", 1.06, 0, true}},
      {"loaded, pointer away", Capacity::Level::loaded, false, false, true,
       {"Repos & capacité", "Journée chargée", 1.0, 0, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KingdomRestCampfireMarker::look(c.level, c.declared, c.hovering, c.motion), c.look) << c.name;
  }
}

TEST(KingdomRestCampfireMarker, AClickAnywhereInTheFrameCallsTheActionOnce) {
  int calls = 0;
  KingdomRestCampfireMarker marker(Capacity::Level::steady, false, [&] { ++calls; }, nullptr);
  marker.show();
  const QRect frame = marker.frame();
  EXPECT_EQ(frame.size(), QSize(132, 122));
  const QPoint corners[] = {frame.topLeft(), frame.bottomRight(), frame.center()};
  for (const QPoint& point : corners) {
    QTest::mouseClick(&marker, Qt::LeftButton, Qt::NoModifier, point);
  }
  EXPECT_EQ(calls, 3);
  QTest::mouseClick(&marker, Qt::LeftButton, Qt::NoModifier, frame.topLeft() - QPoint(1, 1));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(marker.toolTip(), QStringLiteral("Repos & capacité"));
}

void hoverAt(KingdomRestCampfireMarker& marker, const QPoint& point) {
  QMouseEvent move(QEvent::MouseMove, point, marker.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&marker, &move);
}

TEST(KingdomRestCampfireMarker, EasesToItsHoverLookUnlessMotionIsReduced) {
  qint64 now = 0;
  AnimationTick tick([&] { return now; });
  for (bool motion : {true, false}) {
    DesktopMotion::overrideForTesting(motion);
    KingdomRestCampfireMarker marker(Capacity::Level::loaded, false, [] {}, &tick);
    hoverAt(marker, marker.frameCentre());
    EXPECT_TRUE(marker.isHovering());
    if (!motion) {
      EXPECT_EQ(marker.hoverProgress(), 1.0);
      EXPECT_FALSE(tick.isRunning());
      continue;
    }
    EXPECT_EQ(marker.hoverProgress(), 0.0);
    now += 80;
    tick.advance();
    EXPECT_GT(marker.hoverProgress(), 0.5);
    EXPECT_LT(marker.hoverProgress(), 1.0);
    now += 80;
    tick.advance();
    EXPECT_EQ(marker.hoverProgress(), 1.0);
    EXPECT_FALSE(tick.isRunning());

    hoverAt(marker, marker.frame().topLeft() - QPoint(2, 2));
    now += 160;
    tick.advance();
    EXPECT_EQ(marker.hoverProgress(), 0.0);
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
