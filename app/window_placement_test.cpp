#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace {

const QRect kLaptop(0, 32, 1440, 868);     // a 1440 × 900 screen under a 32-pixel top bar
const QRect kSecond(1440, 0, 1920, 1080);  // a second screen to its right
const QRect kSmall(0, 0, 1024, 700);       // smaller than the onboarding window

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

}  // namespace
