// open-slots: a JSON request on stdin -> the start of every free slot, one
// ISO 8601 instant (in the request's zone) per line.
//   {"zone": "Europe/Paris", "from": "2024-06-10T00:00:00+02:00",
//    "busy": [{"start": "...", "end": "..."}],
//    "slotMinutes": 60, "dayStartHour": 9, "dayEndHour": 12, "stepMinutes": 30,
//    "breakMinutes": 0, "weekdaysOnly": true, "horizonDays": 5}
#include "rules/calendar/availability.h"
#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"

namespace {

// Reads one element of "busy". The path goes to the reader so that a decoding error can name the
// element it came from.
DateInterval interval(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.decode(QStringLiteral("start"), kelvara_dev::instantFromIso),
          r.decode(QStringLiteral("end"), kelvara_dev::instantFromIso)};
}

// Decodes the whole request before the first line is written, so a malformed member never leaves a
// partial list of slots. When no slot is free, it prints nothing and still returns 0.
int runOpenSlots(kelvara_dev::Invocation& call) {
  const Json::Reader r(Json::parse(call.readStdin().toUtf8()), QString());
  const QString zoneId = r.string(QStringLiteral("zone"));
  const auto zone = CalendarTime::zoneFromId(zoneId);
  // The zone is part of the request and not an option, so an unknown one is reported as a
  // DecodingError at its JSON path, not as a UsageError.
  if (!zone)
    throw DecodingError(r.pathOf(QStringLiteral("zone")), QStringLiteral("unknown time zone %1").arg(zoneId));
  // Designated initializers must follow the order in which AvailabilityConfig declares its fields,
  // so reordering them here breaks the build.
  const AvailabilityConfig config{
      .slotMinutes = r.integer(QStringLiteral("slotMinutes")),
      .dayStartHour = r.integer(QStringLiteral("dayStartHour")),
      .dayEndHour = r.integer(QStringLiteral("dayEndHour")),
      .stepMinutes = r.integer(QStringLiteral("stepMinutes")),
      .breakMinutes = r.integer(QStringLiteral("breakMinutes")),
      .weekdaysOnly = r.boolean(QStringLiteral("weekdaysOnly")),
      .horizonDays = r.integer(QStringLiteral("horizonDays")),
  };
  const auto busy = r.list(QStringLiteral("busy"), interval);
  const Instant from = r.decode(QStringLiteral("from"), kelvara_dev::instantFromIso);
  for (const DateInterval& slot : Availability::openSlots(busy, from, config, *zone)) {
    // The instant is written in the request's zone: a slot starting at 07:00 UTC on 10 June 2024
    // shows as 09:00 for Europe/Paris.
    call.out << CalendarTime::formatIso8601(slot.start.toDateTime(), *zone) << '\n';
  }
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("open-slots", "open-slots  (JSON request on stdin)", runOpenSlots)
