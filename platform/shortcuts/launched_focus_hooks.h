#pragma once
// Focus hooks that start the programs chosen in the settings, stored as
// absolute paths under "expedition.focusModeAutomation.onProgram" and
// "…offProgram". Nothing else ever chooses what runs: no command is read
// from data, no shell is involved, and the program gets no argument. It
// starts detached with its output discarded; its exit is never read.
//
// No program chosen, a relative path, or a path that is not an executable
// regular file (a folder, a missing file, a file without the execute bit):
// nothing runs.

#include <QString>
#include <optional>

#include "platform/preferences/preferences.h"
#include "platform/process_launcher/process_launcher.h"
#include "platform/shortcuts/focus_hooks.h"

class LaunchedFocusHooks : public FocusHooks {
 public:
  static constexpr const char* kOnProgramKey = "expedition.focusModeAutomation.onProgram";
  static constexpr const char* kOffProgramKey = "expedition.focusModeAutomation.offProgram";

  LaunchedFocusHooks(const Preferences& preferences, ProcessLauncher& launcher);

  void focusOn() override;
  void focusOff() override;

  // The program stored under `key` when it may run; absent otherwise.
  static std::optional<QString> runnableProgram(const Preferences& preferences, const char* key);
  // Whether `path` is one the hooks would start.
  static bool isRunnable(const QString& path);

 private:
  void run(const char* key);

  const Preferences& preferences_;
  ProcessLauncher& launcher_;
};
