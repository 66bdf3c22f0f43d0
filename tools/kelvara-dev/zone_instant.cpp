/*
 * Turns the zone and instant texts of a command call into Qt values, with one shared parser for
 * instants given as an option or as an argument, and throws a UsageError quoting the text that
 * could not be read.
 */
#include "tools/kelvara-dev/zone_instant.h"

#include "rules/core/calendar_time.h"

namespace kelvara_dev {
namespace {

QDateTime instant(const QString& text) {
  const auto parsed = CalendarTime::parseIso8601(text);
  if (!parsed) {
    throw UsageError(
        QStringLiteral("\"%1\" is not an ISO 8601 date-time with an offset (2025-03-29T23:30:00Z)")
            .arg(text));
  }
  return *parsed;
}

}  // namespace

QTimeZone zoneOption(const Invocation& call) {
  const QString zoneId = call.option(QStringLiteral("tz"));
  const auto zone = CalendarTime::zoneFromId(zoneId);
  if (!zone) throw UsageError(QStringLiteral("unknown time zone \"%1\"").arg(zoneId));
  return *zone;
}

QDateTime instantOption(const Invocation& call, const QString& name) { return instant(call.option(name)); }

ZoneInstant zoneAndInstant(const Invocation& call) {
  // The zone is read first, so when both are wrong the error is about the zone.
  const QTimeZone zone = zoneOption(call);
  return {zone, instant(call.argument(0, QStringLiteral("INSTANT")))};
}

}  // namespace kelvara_dev
