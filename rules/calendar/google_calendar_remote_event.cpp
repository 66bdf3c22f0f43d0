/*
 * Reads one synced event from JSON, its id through the plain string read and the other four
 * members through the optional one.
 */
#include "rules/calendar/google_calendar_remote_event.h"

#include "rules/core/json.h"

GoogleCalendarRemoteEvent GoogleCalendarRemoteEvent::decode(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.optString(QStringLiteral("calendarId")),
          r.optString(QStringLiteral("iCalUID")), r.optString(QStringLiteral("start")),
          r.optString(QStringLiteral("myResponseStatus"))};
}
