#include "app/forge_hot_key_sync.h"

#include <QtDebug>

#include "app/forge_prefs.h"

ForgeHotKeySync::ForgeHotKeySync(GlobalHotKey* desktop, const Preferences& preferences,
                                 std::function<void()> toggle,
                                 std::function<void(const QKeySequence&)> keyNamed)
    : desktop_(desktop),
      preferences_(preferences),
      toggle_(std::move(toggle)),
      keyNamed_(std::move(keyNamed)) {}

void ForgeHotKeySync::sync() {
  registration_.reset();
  const QKeySequence key = ForgePrefs::hotKey(preferences_);
  if (keyNamed_) keyNamed_(key);
  if (!desktop_ || !ForgePrefs::enabled(preferences_)) return;
  registration_ = desktop_->registerKey(key, [toggle = toggle_] {
    if (toggle) toggle();
  });
  // Nothing to tell the user beyond the log: the menu item still works.
  if (!registration_) qInfo("Kelvara: global key %s unavailable", qUtf8Printable(key.toString()));
}
