/*
 * Checks the placement arithmetic with tables of named cases, each holding the inputs and the
 * exact frame or size expected. The same few screens serve throughout, and an absent area stands
 * for missing screen information. The functions are pure, so the cases share no state and their
 * order does not matter; the name printed on failure tells which row broke.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace {

// Its top edge is 32, not 0, so a vertical clamp that forgot the area's origin would show. The
// bottom edge is 32 + 868 = 900.
const QRect kLaptop(0, 32, 1440, 868);     // a 1440 × 900 screen under a 32-pixel top bar
// Its left edge is 1440, which tests the horizontal origin in the same way.
const QRect kSecond(1440, 0, 1920, 1080);  // a second screen to its right
const QRect kSmall(0, 0, 1024, 700);       // smaller than the onboarding window
const QRect kDesk(0, 0, 1280, 800);        // the 1280 × 800 screen of a first launch

// In the growing case the window's centre is (720, 450). A frame of 1320 × 840 around it starts at
// (60, 30), and the top edge then pushes 30 down to 32. On the second screen the centre (2300,
// 490) gives (1640, 70), which already fits.
TEST(WindowPlacement, OnboardingFrameIsCentredThenClamped) {
  const struct {
    const char* name;
    QRect current;
    std::optional<QRect> area;
    QSize size;
    QRect result;
  } cases[] = {
      {"centred on the window", {420, 60, 600, 780}, kLaptop, {600, 780}, {420, 60, 600, 780}},
      {"grows around its centre", {420, 60, 600, 780}, kLaptop, {1320, 840}, {60, 32, 1320, 840}},
      {"kept off the top bar", {100, 0, 600, 500}, kLaptop, {600, 780}, {100, 32, 600, 780}},
      {"kept inside on the right", {1200, 100, 600, 780}, kLaptop, {600, 780}, {840, 100, 600, 780}},
      {"takes a small area's size", {0, 0, 600, 780}, kSmall, {600, 780}, {0, 0, 600, 700}},
      {"full size on a small screen", {200, 0, 600, 700}, kSmall, {1320, 840}, {0, 0, 1024, 700}},
      {"on the second screen", {2000, 100, 600, 780}, kSecond, {1320, 840}, {1640, 70, 1320, 840}},
      {"no screen at all", {500, 500, 600, 780}, std::nullopt, {600, 780}, {0, 0, 600, 780}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OnboardingWindowSizing::centeredRect(c.current, c.area, c.size), c.result) << c.name;
}

// The removed display's frame ends at 3520 and 1140, past 1440 and 900, so it moves back to 120
// and 60 with its size kept. The oversized one is first cut to 1440 × 868, and only then do its
// negative coordinates rise to the near edges.
TEST(WindowPlacement, SavedFrameIsClampedToTheScreen) {
  const struct {
    const char* name;
    QRect frame;
    std::optional<QRect> area;
    QRect result;
  } cases[] = {
      {"already inside", {100, 100, 1320, 740}, kLaptop, {100, 100, 1320, 740}},
      {"a removed display's frame", {2200, 300, 1320, 840}, kLaptop, {120, 60, 1320, 840}},
      {"above the screen", {100, -200, 800, 600}, kLaptop, {100, 32, 800, 600}},
      {"left of the screen", {-300, 100, 800, 600}, kLaptop, {0, 100, 800, 600}},
      {"larger than the screen", {-50, -50, 2000, 1200}, kLaptop, {0, 32, 1440, 868}},
      {"no screen: left alone", {-300, -300, 800, 600}, std::nullopt, {-300, -300, 800, 600}},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowPlacement::clampToScreen(c.frame, c.area), c.result) << c.name;
}

// On the laptop the whole-pixel centre is (719, 465), and a 640 × 480 frame reaches 319 and 239
// pixels before it, hence (400, 226). The second screen's row applies the same two offsets to its
// own centre.
TEST(WindowPlacement, AWindowOpensCentredOnTheGivenScreen) {
  const struct {
    const char* name;
    QSize size;
    std::optional<QRect> area;
    QRect result;
  } cases[] = {
      {"the laptop", {640, 480}, kLaptop, {400, 226, 640, 480}},
      {"the second screen",
       {640, 480},
       kSecond,
       {kSecond.center().x() - 319, kSecond.center().y() - 239, 640, 480}},
      {"larger than the screen", {2000, 1200}, kLaptop, {0, 32, 1440, 868}},
      {"no screen", {640, 480}, std::nullopt, {0, 0, 640, 480}},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowPlacement::centred(c.size, c.area), c.result) << c.name;
}

// The minimum acts on each side separately: 600 × 780 with a minimum of 1180 × 765 gives 1180 ×
// 780, wider but no lower. The screen has the last word, so a minimum of 1440 × 900 still ends at
// 1280 × 800.
TEST(WindowPlacement, AWindowOpensWhollyOnItsScreenAtTheSizeItReallyTakes) {
  const struct {
    const char* name;
    std::optional<QRect> saved;
    QSize defaultSize;
    QSize minimum;
    std::optional<QRect> area;
    QRect result;
  } cases[] = {
      {"default size, centred", std::nullopt, {600, 780}, {0, 0}, kDesk, {340, 10, 600, 780}},
      // The home's minimum is what the window will take: centred at that width.
      {"grown to the home's minimum", std::nullopt, {600, 780}, {1180, 765}, kDesk, {50, 10, 1180, 780}},
      {"a default larger than the screen", std::nullopt, {1320, 840}, {0, 0}, kDesk, {0, 0, 1280, 800}},
      {"a minimum larger than the screen", std::nullopt, {600, 780}, {1440, 900}, kDesk, {0, 0, 1280, 800}},
      {"saved, kept where it was",
       QRect(100, 60, 1200, 700),
       {600, 780},
       {1180, 765},
       kDesk,
       {80, 35, 1200, 765}},
      {"saved on a removed display",
       QRect(2200, 300, 1320, 840),
       {600, 780},
       {1180, 765},
       kDesk,
       {0, 0, 1280, 800}},
      {"saved smaller than the minimum",
       QRect(10, 10, 800, 600),
       {600, 780},
       {1180, 765},
       kDesk,
       {10, 10, 1180, 765}},
      {"no screen", std::nullopt, {600, 780}, {1180, 765}, std::nullopt, {0, 0, 1180, 780}},
  };
  for (const auto& c : cases) {
    const QRect frame = WindowPlacement::openingFrame(c.saved, c.defaultSize, c.minimum, c.area);
    EXPECT_EQ(frame, c.result) << c.name;
    // Checked apart from the exact result, so a new row whose expected frame leaves its screen
    // fails too. Without an area there is nothing to contain the frame.
    if (c.area) {
      EXPECT_TRUE(c.area->contains(frame)) << c.name;
    }
  }
}

// Chrome is taken from the area, not from the minimum. The laptop leaves 1436 × 820, so only the
// height of 1180 × 840 is cut. With no room at all, 30 - 50 would be negative and the height
// becomes 0.
TEST(WindowPlacement, AMinimumLeavesRoomForTheChromeOnSmallScreens) {
  const struct {
    const char* name;
    QSize minimum;
    std::optional<QRect> area;
    QSize chrome;
    QSize result;
  } cases[] = {
      {"fits as it is", {1180, 720}, kDesk, {0, 50}, {1180, 720}},
      {"a small screen", {1180, 720}, kSmall, {0, 50}, {1024, 650}},
      {"the laptop under its top bar", {1180, 840}, kLaptop, {4, 48}, {1180, 820}},
      {"no room at all", {1180, 720}, QRect(0, 0, 40, 30), {0, 50}, {40, 0}},
      {"no screen", {1180, 720}, std::nullopt, {0, 50}, {1180, 720}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WindowPlacement::fitMinimum(c.minimum, c.area, c.chrome), c.result) << c.name;
}

}  // namespace
