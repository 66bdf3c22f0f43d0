#include "rules/calendar/shared_pref_keys.h"

#include "rules/calendar/display_preferences.h"
#include "rules/calendar/household_keys.h"
#include "rules/calendar/time_travel_keys.h"

const QStringList& SharedPrefKeys::synced() {
  static const QStringList keys = TimeTravelKeys::synced() + QStringList{appearanceModeKey()} +
                                  HouseholdKeys::synced() + QStringList{calendarTitleModeKey()};
  return keys;
}
