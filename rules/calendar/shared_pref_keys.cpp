#include "rules/calendar/shared_pref_keys.h"

#include "rules/calendar/display_preferences.h"

const QStringList& TimeTravelKeys::synced() {
  static const QStringList keys = {QStringLiteral("timeTravel.enabled"), QStringLiteral("timeTravel.zones"),
                                   QStringLiteral("timeTravel.scrubber"),
                                   QStringLiteral("timeTravel.workStart"),
                                   QStringLiteral("timeTravel.workEnd")};
  return keys;
}

const QStringList& HouseholdKeys::synced() {
  static const QStringList keys = {QStringLiteral("household.kids"), QStringLiteral("household.partner")};
  return keys;
}

const QStringList& SharedPrefKeys::synced() {
  static const QStringList keys = TimeTravelKeys::synced() + QStringList{appearanceModeKey()} +
                                  HouseholdKeys::synced() + QStringList{calendarTitleModeKey()};
  return keys;
}
