/*
 * Stores the time zone list as one string in the preferences, and can build it from two older keys
 * while it holds no zones.
 */
#include "app/settings/time_travel_prefs.h"

#include "rules/calendar/time_travel_data.h"
#include "rules/calendar/time_travel_keys.h"

namespace TimeTravelPrefs {

TTZoneList zones(const Preferences& preferences) {
  const auto raw = preferences.stringValue(TimeTravelKeys::zones);
  return TTZoneList::fromRawValue(raw.value_or(QString())).value_or(TTZoneList{});
}

void setZones(Preferences& preferences, const TTZoneList& zones) {
  preferences.set(TimeTravelKeys::zones, zones.rawValue());
}

void migrateIfNeeded(Preferences& preferences) {
  // Once zones are stored, further calls change nothing.
  if (!zones(preferences).zones.isEmpty()) return;
  const auto migrated =
      TimeTravelData::migratedList(preferences.stringValue(TimeTravelKeys::legacyTZ).value_or(QString()),
                                   preferences.stringValue(TimeTravelKeys::legacyLabel).value_or(QString()));
  // Without a migrated list nothing is written, so the next call tries again.
  if (migrated) setZones(preferences, *migrated);
}

}  // namespace TimeTravelPrefs
