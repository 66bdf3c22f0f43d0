#pragma once
// Focus hooks for tests: run nothing, remember each call in order.

#include <QStringList>

#include "platform/shortcuts/focus_hooks.h"

class RecordingFocusHooks : public FocusHooks {
 public:
  void focusOn() override { calls_.append(QStringLiteral("on")); }
  void focusOff() override { calls_.append(QStringLiteral("off")); }

  // "on" and "off", in the order they came.
  const QStringList& calls() const { return calls_; }

 private:
  QStringList calls_;
};
