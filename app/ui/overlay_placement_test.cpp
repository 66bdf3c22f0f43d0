#include "app/ui/overlay_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(OverlayPlacement, PopoverBelowAboveAndInside) {
  const QRect host(0, 0, 800, 600);
  const struct {
    const char* name;
    QRect anchor;
    QSize content;
    QRect frame;
  } cases[] = {
      {"below, centred", {100, 100, 40, 20}, {200, 100}, {20, 126, 200, 100}},
      {"near the left edge", {0, 100, 20, 20}, {200, 100}, {8, 126, 200, 100}},
      {"near the right edge", {780, 100, 20, 20}, {200, 100}, {592, 126, 200, 100}},
      {"flips above near the bottom", {300, 520, 40, 20}, {200, 100}, {220, 414, 200, 100}},
      {"taller than both sides stays inside", {300, 280, 40, 20}, {200, 700}, {220, 8, 200, 700}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OverlayPlacement::popover(c.anchor, c.content, host), c.frame) << c.name;
}

TEST(OverlayPlacement, PopoverBesideAfterBeforeAndInside) {
  const QRect host(0, 0, 800, 600);
  const struct {
    const char* name;
    QRect anchor;
    QSize content;
    QRect frame;
  } cases[] = {
      {"after, centred", {100, 100, 40, 20}, {200, 100}, {146, 60, 200, 100}},
      {"flips before near the trailing edge", {700, 300, 40, 20}, {200, 100}, {494, 260, 200, 100}},
      {"near the top", {100, 0, 40, 20}, {200, 100}, {146, 8, 200, 100}},
      {"wider than both sides stays inside", {380, 300, 40, 20}, {900, 100}, {8, 260, 900, 100}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OverlayPlacement::popoverBeside(c.anchor, c.content, host), c.frame) << c.name;
}

TEST(OverlayPlacement, FixedPositions) {
  const QRect host(0, 0, 1000, 700);
  EXPECT_EQ(OverlayPlacement::topCentred({560, 300}, host, 110), QRect(220, 110, 560, 300));
  EXPECT_EQ(OverlayPlacement::centred({400, 300}, host), QRect(300, 200, 400, 300));
  EXPECT_EQ(OverlayPlacement::bottomCentred({200, 34}, host, 24), QRect(400, 642, 200, 34));
}

}  // namespace
