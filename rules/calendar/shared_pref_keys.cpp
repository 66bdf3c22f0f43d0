#include "rules/calendar/shared_pref_keys.h"

#include "rules/calendar/household_keys.h"
#include "rules/calendar/time_travel_keys.h"

const QStringList& SharedPrefKeys::synced() {
  static const QStringList keys = TimeTravelKeys::synced() + QStringList{QStringLiteral("appearance.mode")} +
                                  HouseholdKeys::synced() + QStringList{QStringLiteral("calendar.titleMode")};
  return keys;
}
