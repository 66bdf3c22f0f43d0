// iso-week --tz ZONE INSTANT: the ISO week key ("2026-W53") of an instant in a zone.
#include "rules/core/calendar_time.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace {

int runIsoWeek(kelvara_dev::Invocation& call) {
  const auto [zone, instant] = kelvara_dev::zoneAndInstant(call);
  call.out << CalendarTime::isoWeekKey(instant, zone) << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("iso-week", "iso-week --tz ZONE INSTANT", runIsoWeek)
