#pragma once
// Starts a fresh copy of the app, then ends this one: after a change of the
// interface language or of the narrative mode, every screen is rebuilt.
//
// The running instance first stops listening for launches; otherwise the
// new process would hand itself to the dying one and nothing would remain.
// The new process is this executable with no argument; when it cannot be
// started, this one ends all the same (the choice is already stored, so the
// next start uses it).

#include <QString>
#include <functional>

#include "platform/process_launcher/process_launcher.h"

class AppRelauncher {
 public:
  struct Steps {
    std::function<void()> closeInstance;  // stops the single-instance server
    std::function<void()> quit;           // ends this process (from the event loop)
  };

  AppRelauncher(ProcessLauncher& launcher, QString executable, Steps steps);

  // Once per process: a second call does nothing.
  void relaunch();

 private:
  ProcessLauncher& launcher_;
  QString executable_;
  Steps steps_;
  bool relaunching_ = false;
};
