#include "rules/calendar/tt_zone.h"

#include "rules/core/calendar_time.h"

std::optional<QTimeZone> TTZone::zone() const { return CalendarTime::zoneFromId(id); }

QJsonValue toJson(const TTZone& zone) {
  return Json::Writer().set(QStringLiteral("id"), zone.id).set(QStringLiteral("label"), zone.label).object();
}

template <>
TTZone fromJson<TTZone>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("label"))};
}
