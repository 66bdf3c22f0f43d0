#pragma once
// The process's one forge key: what the delegate's syncForgeHotKey does at
// launch and whenever the settings change the switch or the key. The key
// held is dropped first (the same key cannot be grabbed twice), then, when
// "forgeHotKeyEnabled" is on, the configured key is registered again. A key
// that cannot be had leaves the panel reachable through its menu item, which
// names the configured key either way and, like the settings, says when
// another program holds it.

#include <QKeySequence>
#include <functional>
#include <memory>

#include "platform/hotkey/global_hot_key.h"
#include "platform/preferences/preferences.h"

class ForgeHotKeySync {
 public:
  // `toggle` opens or closes the panel; `keyNamed` hears the configured key
  // once each sync has tried it.
  ForgeHotKeySync(GlobalHotKey* desktop, const Preferences& preferences, std::function<void()> toggle,
                  std::function<void(const QKeySequence&)> keyNamed);

  void sync();
  bool registered() const { return registration_ != nullptr; }
  // The key is switched on and the desktop holds keys for programs, but the
  // last sync could not have this one: another program holds it.
  bool refused() const { return refused_; }
  // What the settings' key row and the menu item say while refused().
  static QString refusedText();

 private:
  GlobalHotKey* desktop_;
  const Preferences& preferences_;
  std::function<void()> toggle_;
  std::function<void(const QKeySequence&)> keyNamed_;
  std::unique_ptr<HotKeyRegistration> registration_;
  bool refused_ = false;
};
