/*
 * Decodes a sync answer member by member through Json::Reader. The path is passed down with each
 * value, so that a failure can tell where in the answer it happened.
 */
#include "services/clients/google_calendar_cache.h"

GoogleCalendarRemoteCalendar GoogleCalendarRemoteCalendar::decode(const QJsonValue& value,
                                                                  const QString& path) {
  // Only the id and the name are required; a calendar without the other two still decodes.
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name")),
          r.optBoolean(QStringLiteral("primary")), r.optString(QStringLiteral("accessRole"))};
}

GoogleCalendarCache GoogleCalendarCache::decode(const QJsonValue& value, const QString& path,
                                                const BackendDateReader& dates) {
  const Json::Reader r(value, path);
  // Braced values are evaluated in order, so with several bad members the connection fails first
  // and syncedAt last.
  return {r.decode(QStringLiteral("connection"),
                   [&](const QJsonValue& v, const QString& p) {
                     // The lambda adds the date reader, which the reader's two-argument callback
                     // has no place for.
                     return GoogleCalendarConnection::decode(v, p, dates);
                   }),
          r.list(QStringLiteral("calendars"), GoogleCalendarRemoteCalendar::decode),
          r.list(QStringLiteral("events"), GoogleCalendarRemoteEvent::decode),
          r.decode(QStringLiteral("syncedAt"), dates)};
}
