#pragma once
// The user's two focus hooks: a program run when an expedition sets off
// ("Focus On") and one run when it ends ("Focus Off"), each of them a program
// the user chose in the settings. What the programs do (a do-not-disturb
// switch, a status message) is the user's own affair.

class FocusHooks {
 public:
  virtual ~FocusHooks() = default;

  virtual void focusOn() = 0;
  virtual void focusOff() = 0;
};
