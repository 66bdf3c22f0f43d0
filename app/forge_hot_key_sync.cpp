#include "app/forge_hot_key_sync.h"

#include <QtDebug>

#include "app/forge_prefs.h"
#include "app/ui/localized.h"

ForgeHotKeySync::ForgeHotKeySync(GlobalHotKey* desktop, const Preferences& preferences,
                                 std::function<void()> toggle,
                                 std::function<void(const QKeySequence&)> keyNamed)
    : desktop_(desktop),
      preferences_(preferences),
      toggle_(std::move(toggle)),
      keyNamed_(std::move(keyNamed)) {}

QString ForgeHotKeySync::refusedText() {
  return localized("Indisponible : déjà pris par une autre application");
}

void ForgeHotKeySync::sync() {
  registration_.reset();
  refused_ = false;
  const QKeySequence key = ForgePrefs::hotKey(preferences_);
  if (desktop_ && ForgePrefs::enabled(preferences_)) {
    registration_ = desktop_->registerKey(key, [toggle = toggle_] {
      if (toggle) toggle();
    });
    // A desktop that lets no program hold keys refuses every one alike:
    // there the menu item is the way, and nothing is wrong with the key.
    refused_ = !registration_ && desktop_->offersKeys();
    if (!registration_) qInfo("Kelvara: global key %s unavailable", qUtf8Printable(key.toString()));
  }
  if (keyNamed_) keyNamed_(key);
}
