/*
 * Checks the placement functions against rectangles worked out by hand. The popover and
 * keptInside() cases are tables whose names are printed when a row fails, and the centring
 * functions are checked directly. Popover rows share one host, a gap of 6 and a margin of 8, so
 * changing any of these alters the expected frames.
 */
#include "app/ui/overlay_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(OverlayPlacement, PopoverBelowOrBesideItsAnchorAndInside) {
  const QRect host(0, 0, 800, 600);
  using Place = QRect (*)(const QRect&, const QSize&, const QRect&, int, int);
  // Near the right edge, centring gives 780 + (20 - 200) / 2 = 690, and the clamp pulls it to 800
  // - 8 - 200 = 592. For the content wider than both sides, the room is 374 before and after, so
  // it does not flip; the clamp then ends at 8.
  const struct {
    const char* name;
    Place place;
    QRect anchor;
    QSize content;
    QRect frame;
  } cases[] = {
      {"below, centred", OverlayPlacement::popover, {100, 100, 40, 20}, {200, 100}, {20, 126, 200, 100}},
      {"near the left edge", OverlayPlacement::popover, {0, 100, 20, 20}, {200, 100}, {8, 126, 200, 100}},
      {"near the right edge",
       OverlayPlacement::popover,
       {780, 100, 20, 20},
       {200, 100},
       {592, 126, 200, 100}},
      {"flips above near the bottom",
       OverlayPlacement::popover,
       {300, 520, 40, 20},
       {200, 100},
       {220, 414, 200, 100}},
      {"taller than both sides stays inside",
       OverlayPlacement::popover,
       {300, 280, 40, 20},
       {200, 700},
       {220, 8, 200, 700}},
      {"beside, centred",
       OverlayPlacement::popoverBeside,
       {100, 100, 40, 20},
       {200, 100},
       {146, 60, 200, 100}},
      {"beside flips before near the trailing edge",
       OverlayPlacement::popoverBeside,
       {700, 300, 40, 20},
       {200, 100},
       {494, 260, 200, 100}},
      {"beside near the top",
       OverlayPlacement::popoverBeside,
       {100, 0, 40, 20},
       {200, 100},
       {146, 8, 200, 100}},
      {"beside, wider than both sides",
       OverlayPlacement::popoverBeside,
       {380, 300, 40, 20},
       {900, 100},
       {8, 260, 900, 100}},
  };
  // A function pointer carries no default arguments, so gap and margin are spelled out.
  for (const auto& c : cases) EXPECT_EQ(c.place(c.anchor, c.content, host, 6, 8), c.frame) << c.name;
}

TEST(OverlayPlacement, FixedPositions) {
  const QRect host(0, 0, 1000, 700);
  EXPECT_EQ(OverlayPlacement::topCentred({560, 300}, host, 110), QRect(220, 110, 560, 300));
  EXPECT_EQ(OverlayPlacement::centred({400, 300}, host), QRect(300, 200, 400, 300));
  // The top edge is 700 - 24 - 34 = 642.
  EXPECT_EQ(OverlayPlacement::bottomCentred({200, 34}, host, 24), QRect(400, 642, 200, 34));
}

TEST(OverlayPlacement, KeptInsideMovesWithoutResizing) {
  // An origin other than zero shows up code that forgets the host's position: with margin 4 the
  // right limit is 10 + 400 - 4 = 406, so a width of 100 starts at 306.
  const QRect host(10, 20, 400, 300);
  const struct {
    const char* name;
    QRect rect;
    int margin;
    QRect kept;
  } cases[] = {
      {"inside stays", {50, 60, 100, 40}, 4, {50, 60, 100, 40}},
      {"past the left edge", {-30, 60, 100, 40}, 0, {10, 60, 100, 40}},
      {"past the right and bottom edges", {380, 300, 100, 40}, 4, {306, 276, 100, 40}},
      {"wider than the host keeps to its leading edge", {-50, 60, 500, 40}, 0, {10, 60, 500, 40}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OverlayPlacement::keptInside(c.rect, host, c.margin), c.kept) << c.name;
    // The same rows go through the qreal overload, which must agree with the integer one.
    EXPECT_EQ(OverlayPlacement::keptInside(QRectF(c.rect), QRectF(host), c.margin), QRectF(c.kept)) << c.name;
  }
}

}  // namespace
