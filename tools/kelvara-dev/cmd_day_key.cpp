// day-key --tz ZONE INSTANT: the "yyyy-MM-dd" day of an instant in a zone.
#include "rules/core/calendar_time.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace {

int runDayKey(kelvara_dev::Invocation& call) {
  const auto [zone, instant] = kelvara_dev::zoneAndInstant(call);
  call.out << CalendarTime::dayKey(instant, zone) << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("day-key", "day-key --tz ZONE INSTANT", runDayKey)
