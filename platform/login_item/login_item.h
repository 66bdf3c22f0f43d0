#pragma once
// Whether Kelvara starts when the user logs in. Switching it is a request to
// the desktop that may fail; set() is what a settings switch calls: a failure
// is logged and nothing else happens, so the switch keeps the user's value.

#include "platform/paths/files.h"

class LoginItem {
 public:
  virtual ~LoginItem() = default;

  // The app starts at login now.
  virtual bool isEnabled() const = 0;
  // Switches starting at login on or off; the error says why it failed.
  virtual FileStatus setEnabled(bool enabled) = 0;

  // setEnabled, a failure logged as "LoginItem toggle failed: " and the reason.
  void set(bool enabled);
};
