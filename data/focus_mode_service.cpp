#include "data/focus_mode_service.h"

namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

FocusModeService::FocusModeService(Preferences& preferences, FocusHooks& hooks)
    : preferences_(preferences), hooks_(hooks) {}

bool FocusModeService::isEnabled(const Preferences& preferences) {
  return preferences.boolValue(key(kEnabledKey)).value_or(true);
}

void FocusModeService::setEnabled(Preferences& preferences, bool on) {
  preferences.set(key(kEnabledKey), on);
}

void FocusModeService::activate(const QString& expeditionID, bool enabled) {
  if (!enabled) {
    preferences_.remove(key(kActiveExpeditionKey));
    return;
  }
  if (preferences_.stringValue(key(kActiveExpeditionKey)) == expeditionID) return;
  // Recorded before the hook starts, so that whatever the hook does the
  // expedition is known to have asked for it.
  preferences_.set(key(kActiveExpeditionKey), expeditionID);
  hooks_.focusOn();
}

void FocusModeService::deactivate(const QString& expeditionID) {
  if (preferences_.stringValue(key(kActiveExpeditionKey)) != expeditionID) return;
  preferences_.remove(key(kActiveExpeditionKey));
  hooks_.focusOff();
}
