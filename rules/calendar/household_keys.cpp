/*
 * Lists the synced keys, built once on the first call and then shared.
 */
#include "rules/calendar/household_keys.h"

const QStringList& HouseholdKeys::synced() {
  static const QStringList keys{kids, partner};
  return keys;
}
