#pragma once
// Switches the user's focus hooks with the expeditions: "Focus On" when one
// sets off, "Focus Off" when it ends. The preferences remember for which
// expedition the hook was switched on
// ("expedition.focusModeAutomation.activeExpeditionID"), so that each
// expedition switches it on at most once, only that one switches it off,
// and a run resolved after a relaunch still switches it off.
//
// The identifier records what was asked, not what the hook did: a program
// that is missing or fails changes nothing here.

#include <QString>

#include "platform/preferences/preferences.h"
#include "platform/shortcuts/focus_hooks.h"

class FocusModeService {
 public:
  static constexpr const char* kEnabledKey = "expedition.focusModeAutomation.enabled";
  static constexpr const char* kActiveExpeditionKey = "expedition.focusModeAutomation.activeExpeditionID";

  FocusModeService(Preferences& preferences, FocusHooks& hooks);

  // The user's choice in the picker; on while it was never written.
  static bool isEnabled(const Preferences& preferences);
  static void setEnabled(Preferences& preferences, bool on);

  // With `enabled` off: forgets any recorded expedition and runs nothing.
  // Otherwise records `expeditionID` and runs "Focus On", unless it is the
  // one already recorded.
  void activate(const QString& expeditionID, bool enabled);
  // Only for the recorded expedition: forgets it, then runs "Focus Off".
  void deactivate(const QString& expeditionID);

 private:
  Preferences& preferences_;
  FocusHooks& hooks_;
};
