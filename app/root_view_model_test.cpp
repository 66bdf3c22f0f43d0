/*
 * Checks the choice of content against in-memory preferences: how strictly the skip variable is
 * read, and when the stored flag and the shown content change together or apart. A second model
 * over the same preferences plays the next launch.
 */
#include "app/root_view_model.h"

#include <gtest/gtest.h>

#include "platform/preferences/memory_preferences.h"

namespace {

// A null value leaves the variable unset, which is not the same as setting it to an empty string;
// both cases are tested.
QProcessEnvironment withSkip(const char* value) {
  QProcessEnvironment env;
  if (value) env.insert(QStringLiteral("KELVARA_SKIP_ONBOARDING"), QString::fromLatin1(value));
  return env;
}

TEST(RootViewModel, OnlyExactlyOneSkips) {
  EXPECT_TRUE(RootViewModel::skipOnboarding(withSkip("1")));
  for (const char* value : {"true", "yes", "01", " 1", "1 ", "", "0"})
    EXPECT_FALSE(RootViewModel::skipOnboarding(withSkip(value))) << value;
  EXPECT_FALSE(RootViewModel::skipOnboarding(withSkip(nullptr)));
}

TEST(RootViewModel, SkippingShowsTheHomeWithoutMarkingOnboardingDone) {
  MemoryPreferences prefs;
  RootViewModel model(prefs, true);
  EXPECT_FALSE(model.showOnboarding());
  model.appear();
  EXPECT_FALSE(model.showOnboarding());
  // Looks for the key itself, because reading it as a false flag would not tell "absent" from
  // "stored as false".
  EXPECT_FALSE(prefs.value(QStringLiteral("olvoOnboardedV1")).has_value());
}

TEST(RootViewModel, OnboardingShowsUntilFinished) {
  MemoryPreferences prefs;
  RootViewModel model(prefs, false);
  EXPECT_TRUE(model.showOnboarding());
  model.finish();
  EXPECT_EQ(prefs.boolValue(QStringLiteral("olvoOnboardedV1")), true);
  EXPECT_TRUE(model.showOnboarding());  // until the window has grown
  model.closeOnboarding();
  EXPECT_FALSE(model.showOnboarding());
  RootViewModel later(prefs, false);  // the next launch
  EXPECT_FALSE(later.showOnboarding());
}

TEST(RootViewModel, EachAppearanceReadsThePreference) {
  MemoryPreferences prefs;
  prefs.set(QStringLiteral("olvoOnboardedV1"), true);
  RootViewModel model(prefs, false);
  EXPECT_FALSE(model.showOnboarding());
  // The model answered false when it was built; appear() has to read the flag again to turn that
  // into true.
  prefs.set(QStringLiteral("olvoOnboardedV1"), false);
  model.appear();
  EXPECT_TRUE(model.showOnboarding());
}

}  // namespace
