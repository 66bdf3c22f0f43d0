#pragma once
// The preference keys mirrored to the user's other devices.

#include <QStringList>

namespace TimeTravelKeys {
// The secondary time zones; the older "timeTravel.secondaryTZ" and
// "timeTravel.label" are not mirrored.
const QStringList& synced();
}  // namespace TimeTravelKeys

namespace HouseholdKeys {
const QStringList& synced();
}  // namespace HouseholdKeys

namespace SharedPrefKeys {
// Time travel, appearance, household, then the calendar title mode.
const QStringList& synced();
}  // namespace SharedPrefKeys
