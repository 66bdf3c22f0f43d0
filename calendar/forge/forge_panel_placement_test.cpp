#include "calendar/forge/forge_panel_placement.h"

#include <gtest/gtest.h>

TEST(ForgePanelPlacement, CentresTheColumnAQuarterDownAndKeepsTheFieldOnScreen) {
  const struct {
    QRectF available;
    QPointF origin;
  } cases[] = {
      {{0, 0, 1440, 875}, {505, 163}},
      {{0, 0, 2560, 1415}, {1065, 353.75}},
      {{1440, 0, 1920, 1080}, {2185, 270}},
      // Narrower than the panel: the left margin wins.
      {{0, 0, 600, 875}, {12, 163}},
      // Lower than the panel: the top stays on the screen.
      {{0, 0, 800, 600}, {116, 0}},
      {{0, 25, 1440, 875}, {505, 188}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ForgePanelPlacement::origin(c.available), c.origin)
        << c.available.x() << "," << c.available.y() << " " << c.available.width() << "x"
        << c.available.height();
  }
}
