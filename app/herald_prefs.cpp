#include "app/herald_prefs.h"

namespace HeraldPrefs {

bool enabled(const Preferences& preferences) { return preferences.boolValue(enabledKey).value_or(true); }

qint64 fallbackMinutes(const Preferences& preferences) {
  return preferences.integerValue(fallbackMinutesKey).value_or(kDefaultFallbackMinutes);
}

}  // namespace HeraldPrefs
