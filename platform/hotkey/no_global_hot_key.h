#pragma once
// The desktop offers no global key (Wayland without the portal's global
// shortcuts, no display): nothing is ever registered, so the forge is
// reached through its menu item only.

#include "platform/hotkey/global_hot_key.h"

class NoGlobalHotKey : public GlobalHotKey {
 public:
  std::unique_ptr<HotKeyRegistration> registerKey(const QKeySequence&, std::function<void()>) override {
    return nullptr;
  }
  bool offersKeys() const override { return false; }
};
