#pragma once
// The main window's choice between the first-run onboarding and the
// calendar home. Only KELVARA_SKIP_ONBOARDING set to exactly "1" skips the
// onboarding, and then without marking it done, so nothing that waits for
// the end of onboarding starts.

#include <QProcessEnvironment>

#include "platform/preferences/preferences.h"

class RootViewModel {
 public:
  static constexpr const char* kOnboardedKey = "olvoOnboardedV1";

  RootViewModel(Preferences& preferences, bool skipOnboarding);

  static bool skipOnboarding(const QProcessEnvironment& environment);

  bool showOnboarding() const { return showOnboarding_; }
  bool onboarded() const;

  // The view came on screen.
  void appear();
  // The onboarding ended: the flag is written at once; the onboarding is
  // replaced once the window has grown (closeOnboarding).
  void finish();
  void closeOnboarding() { showOnboarding_ = false; }

 private:
  Preferences& preferences_;
  bool skip_;
  bool showOnboarding_;
};
