/*
 * Each switch is read by itself: the peon's can be true while the feature's is false.
 */
#include "app/menagerie_prefs.h"

namespace MenageriePrefs {

bool enabled(const Preferences& preferences) { return preferences.boolValue(enabledKey).value_or(false); }

bool peonEnabled(const Preferences& preferences) {
  return preferences.boolValue(peonEnabledKey).value_or(true);
}

}  // namespace MenageriePrefs
