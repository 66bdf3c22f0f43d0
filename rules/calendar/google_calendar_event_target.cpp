/*
 * Reads the address of an event from a notification's payload or from JSON, and writes it as JSON.
 * The payload reader gives nothing when either part is unusable. toJson and fromJson share the
 * keys "calendarId" and "eventId", which differ from the payload's, so a key changed in one must
 * change in the other.
 */
#include "rules/calendar/google_calendar_event_target.h"

std::optional<GoogleCalendarEventTarget> GoogleCalendarEventTarget::fromNotificationUserInfo(
    const std::optional<QVariantMap>& info) {
  if (!info) return std::nullopt;
  auto text = [&](const char* key) -> std::optional<QString> {
    const QVariant v = info->value(QString::fromLatin1(key));
    // The type is tested first because toString would also turn a number into text.
    if (v.typeId() != QMetaType::QString || v.toString().isEmpty()) return std::nullopt;
    return v.toString();
  };
  const auto calendarId = text("googleCalendarId");
  const auto eventId = text("googleEventId");
  if (!calendarId || !eventId) return std::nullopt;
  return GoogleCalendarEventTarget{*calendarId, *eventId};
}

QJsonValue toJson(const GoogleCalendarEventTarget& target) {
  return Json::Writer()
      .set(QStringLiteral("calendarId"), target.calendarId)
      .set(QStringLiteral("eventId"), target.eventId)
      .object();
}

template <>
GoogleCalendarEventTarget fromJson<GoogleCalendarEventTarget>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("calendarId")), r.string(QStringLiteral("eventId"))};
}
