#pragma once
// The process's one forge key: what the delegate's syncForgeHotKey does at
// launch and whenever the settings change the switch or the key. The key
// held is dropped first (the same key cannot be grabbed twice), then, when
// "forgeHotKeyEnabled" is on, the configured key is registered again. A key
// that cannot be had leaves the panel reachable through its menu item, which
// names the configured key either way.

#include <QKeySequence>
#include <functional>
#include <memory>

#include "platform/hotkey/global_hot_key.h"
#include "platform/preferences/preferences.h"

class ForgeHotKeySync {
 public:
  // `toggle` opens or closes the panel; `keyNamed` hears the configured key.
  ForgeHotKeySync(GlobalHotKey* desktop, const Preferences& preferences, std::function<void()> toggle,
                  std::function<void(const QKeySequence&)> keyNamed);

  void sync();
  bool registered() const { return registration_ != nullptr; }

 private:
  GlobalHotKey* desktop_;
  const Preferences& preferences_;
  std::function<void()> toggle_;
  std::function<void(const QKeySequence&)> keyNamed_;
  std::unique_ptr<HotKeyRegistration> registration_;
};
