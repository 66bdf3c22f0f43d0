// travel-label: the quest card's driving line for a start and a drive.
#include "rules/calendar/travel_time.h"
#include "rules/core/calendar_time.h"
#include "tools/kelvara-dev/command.h"

namespace kelvara_dev {
namespace {

// Prints the driving line for a start and a length of drive in a zone. Zone, start and seconds are
// checked in that order, and the first bad one ends the command with a usage error.
int runTravelLabel(Invocation& call) {
  const QString zoneId = call.option(QStringLiteral("tz"));
  const std::optional<QTimeZone> zone = CalendarTime::zoneFromId(zoneId);
  if (!zone) throw UsageError(QStringLiteral("unknown time zone \"%1\"").arg(zoneId));
  const QString startText = call.option(QStringLiteral("start"));
  const std::optional<QDateTime> start = CalendarTime::parseIso8601(startText);
  if (!start) {
    throw UsageError(
        QStringLiteral("\"%1\" is not an ISO 8601 date-time with an offset (2025-06-03T09:00:00+02:00)")
            .arg(startText));
  }
  bool ok = false;
  // The whole text must be a number: "5400" is an hour and a half, and "90min" is refused.
  const double seconds = call.option(QStringLiteral("seconds")).toDouble(&ok);
  if (!ok) throw UsageError(QStringLiteral("--seconds takes a number of seconds"));
  const std::optional<QString> line = TravelTime::label(*start, seconds, *zone);
  // The arguments were well formed, so the lack of a line is a plain runtime error and not a usage
  // error.
  if (!line) throw std::runtime_error("no driving line for that duration");
  call.out << *line << '\n';
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("travel-label", "travel-label --start ISO --seconds S --tz ZONE", runTravelLabel)

}  // namespace kelvara_dev
