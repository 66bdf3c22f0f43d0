#pragma once
// The secondary time zones as the preferences hold them, and the one-time
// move of the older single-zone preferences into the zone list.

#include "platform/preferences/preferences.h"
#include "rules/calendar/tt_zone_list.h"

namespace TimeTravelPrefs {

// The stored list; absent or unreadable text is the empty list.
TTZoneList zones(const Preferences& preferences);
void setZones(Preferences& preferences, const TTZoneList& zones);

// Run at every start: while the zone list is empty and the old zone
// identifier is not blank, the list becomes that one zone with its old
// label. The old keys and the "enabled" switch are left as they are.
void migrateIfNeeded(Preferences& preferences);

}  // namespace TimeTravelPrefs
