#include "rules/calendar/time_travel_keys.h"

const QStringList& TimeTravelKeys::synced() {
  static const QStringList keys{enabled, zones, scrubber, workStart, workEnd};
  return keys;
}
