/*
 * Writes and reads the event reference under the same six keys; calendarId and eventId are
 * required, the other four may be absent.
 */
#include "rules/calendar/integration_calendar_event.h"

namespace {
QJsonValue text(const QString& s) { return QJsonValue(s); }
}  // namespace

QJsonValue toJson(const IntegrationCalendarEvent& event) {
  return Json::Writer()
      .set(QStringLiteral("calendarId"), event.calendarId)
      .set(QStringLiteral("eventId"), event.eventId)
      .setOptional(QStringLiteral("iCalUID"), event.iCalUID, text)
      .setOptional(QStringLiteral("myResponseStatus"), event.myResponseStatus, text)
      .setOptional(QStringLiteral("recurringEventId"), event.recurringEventId, text)
      .setOptional(QStringLiteral("originalStartTime"), event.originalStartTime, text)
      .object();
}

template <>
IntegrationCalendarEvent fromJson<IntegrationCalendarEvent>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // The values fill the struct by position, in the order its fields are declared. The last four
  // share one type, so swapping two would still compile and put texts in the wrong fields.
  return {r.string(QStringLiteral("calendarId")),          r.string(QStringLiteral("eventId")),
          r.optString(QStringLiteral("iCalUID")),          r.optString(QStringLiteral("myResponseStatus")),
          r.optString(QStringLiteral("recurringEventId")), r.optString(QStringLiteral("originalStartTime"))};
}
