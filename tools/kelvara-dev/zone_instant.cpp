#include "tools/kelvara-dev/zone_instant.h"

#include "rules/core/calendar_time.h"

namespace kelvara_dev {

QTimeZone zoneOption(const Invocation& call) {
  const QString zoneId = call.option(QStringLiteral("tz"));
  const auto zone = CalendarTime::zoneFromId(zoneId);
  if (!zone) throw UsageError(QStringLiteral("unknown time zone \"%1\"").arg(zoneId));
  return *zone;
}

QDateTime instantOption(const Invocation& call, const QString& name) {
  const QString text = call.option(name);
  const auto instant = CalendarTime::parseIso8601(text);
  if (!instant) {
    throw UsageError(
        QStringLiteral("--%1: \"%2\" is not an ISO 8601 date-time with an offset").arg(name, text));
  }
  return *instant;
}

ZoneInstant zoneAndInstant(const Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QString text = call.argument(0, QStringLiteral("INSTANT"));
  const auto instant = CalendarTime::parseIso8601(text);
  if (!instant) {
    throw UsageError(
        QStringLiteral("\"%1\" is not an ISO 8601 date-time with an offset (2025-03-29T23:30:00Z)")
            .arg(text));
  }
  return {zone, *instant};
}

}  // namespace kelvara_dev
