#include "rules/calendar/swipe_detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Phase = SwipeDetector::Phase;

struct Event {
  double dx;
  double dy;
  Phase phase;
};

// The steps returned, with 0 standing for "nothing".
std::vector<int> play(const std::vector<Event>& events) {
  SwipeDetector detector(50);
  std::vector<int> steps;
  for (const auto& e : events) steps.push_back(detector.feed(e.dx, e.dy, e.phase).value_or(0));
  return steps;
}

TEST(SwipeDetector, FiresOncePerGestureWhenStrictlyPastTheThreshold) {
  const struct {
    const char* name;
    std::vector<Event> events;
    std::vector<int> steps;
  } cases[] = {
      {"leftward fires +1 once",
       {{-20, 0, Phase::changed},
        {-20, 0, Phase::changed},
        {-20, 0, Phase::changed},
        {-20, 0, Phase::changed}},
       {0, 0, 1, 0}},
      {"exactly the threshold does not fire",
       {{25, 0, Phase::changed}, {25, 0, Phase::changed}, {1, 0, Phase::changed}},
       {0, 0, -1}},
      {"mostly vertical is not added",
       {{10, 10, Phase::changed}, {45, 0, Phase::changed}, {6, 0, Phase::changed}},
       {0, 0, -1}},
      {"back and forth sums", {{-30, 0, Phase::changed}, {90, 0, Phase::changed}}, {0, -1}},
      {"other neither resets nor adds",
       {{-30, 0, Phase::changed}, {-500, 0, Phase::other}, {-30, 0, Phase::changed}},
       {0, 0, 1}},
      {"ended resets for the next gesture",
       {{-60, 0, Phase::changed}, {0, 0, Phase::ended}, {-30, 0, Phase::began}, {-60, 0, Phase::changed}},
       {1, 0, 0, 1}},
      {"began forgets a half gesture",
       {{-40, 0, Phase::changed}, {0, 0, Phase::began}, {-40, 0, Phase::changed}},
       {0, 0, 0}},
      {"NaN is not added", {{NAN, 0, Phase::changed}, {-51, 0, Phase::changed}}, {0, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(play(c.events), c.steps) << c.name;
}

}  // namespace
