#include "kingdom/panels/kingdom_rest_campfire_marker.h"

#include <gtest/gtest.h>
#include <QTest>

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
  KingdomRestCampfireMarker marker(Capacity::Level::steady, false, [&] { ++calls; });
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

}  // namespace
