/*
 * Writes the request for a Meet event as JSON and reads the backend's answer. The two directions
 * treat dates differently: the request carries texts already formatted by the caller, while decode
 * leaves the reading of start and end to the given BackendDateReader.
 */
#include "rules/calendar/google_calendar_meet_event.h"

#include "rules/core/json.h"
#include "rules/core/json_url.h"

namespace {

QJsonValue text(const QString& value) { return QJsonValue(value); }

}  // namespace

QJsonValue toJson(const GoogleCalendarMeetEventRequest& request) {
  return Json::Writer()
      .setOptional(QStringLiteral("calendarId"), request.calendarId, text)
      .set(QStringLiteral("title"), request.title)
      .set(QStringLiteral("start"), request.start)
      .set(QStringLiteral("end"), request.end)
      .setOptional(QStringLiteral("timeZone"), request.timeZone, text)
      .setOptional(QStringLiteral("location"), request.location, text)
      .setOptional(QStringLiteral("notes"), request.notes, text)
      .setList(QStringLiteral("attendees"), request.attendees, text)
      .object();
}

GoogleCalendarMeetEvent GoogleCalendarMeetEvent::decode(const QJsonValue& value, const QString& path,
                                                        const BackendDateReader& dates) {
  const Json::Reader r(value, path);
  // The braces fill the members in the order the struct declares them. The first three are all
  // QString, so swapping two of them would still compile.
  return {r.string(QStringLiteral("id")),
          r.string(QStringLiteral("calendarId")),
          r.string(QStringLiteral("title")),
          dates.optional(r, QStringLiteral("start")),
          dates.optional(r, QStringLiteral("end")),
          r.optDecode(QStringLiteral("htmlLink"), Json::toUrl),
          r.optDecode(QStringLiteral("meetLink"), Json::toUrl)};
}
