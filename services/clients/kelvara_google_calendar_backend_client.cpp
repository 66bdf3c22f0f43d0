/*
 * Sends Google Calendar operations through the channel of the shared provider client, each with
 * the sync time-out. Sync and event creation decode their answer with dates read in the channel's
 * time zone; the two event changes only wait for success. A failed exchange leaves as an exception
 * from perform, before any decoding starts.
 */
#include "services/clients/kelvara_google_calendar_backend_client.h"

#include <QJsonObject>

#include "rules/calendar/google_date_format.h"

namespace {

// The calendar comes before the event, and both event changes build their path here, so the two
// stay on the same address.
BackendPath eventPath(const QString& calendarId, const QString& eventId) {
  return BackendPath(u"api/google-calendar/events").identifier(calendarId).identifier(eventId);
}

// Built anew for each answer, so it takes the zone the channel gives at that moment.
BackendDateReader integrationDates(const BackendChannel& channel) {
  return BackendDateReader::integration(channel.timeZone());
}

}  // namespace

QCoro::Task<GoogleCalendarCache> KelvaraGoogleCalendarBackendClient::sync() const {
  // Code after the co_await uses this local reference and not family_, so the channel must live
  // until the task ends.
  BackendChannel& channel = family_.channel();
  // The two empty braces are the query and the JSON body: this POST sends neither.
  BackendRequest request{"POST", BackendPath(u"api/google-calendar/sync"), {}, {}, BackendTimeout::sync};
  const QByteArray body = co_await channel.perform(std::move(request));
  // The empty path makes this value the root, so failure paths start at its own members.
  co_return GoogleCalendarCache::decode(Json::parse(body), QString(), integrationDates(channel));
}

QCoro::Task<GoogleCalendarMeetEvent> KelvaraGoogleCalendarBackendClient::createMeetEvent(
    GoogleCalendarMeetEventRequest request) {
  BackendChannel& channel = family_.channel();
  BackendRequest create{
      "POST", BackendPath(u"api/google-calendar/events"), {}, toJson(request), BackendTimeout::sync};
  const QByteArray body = co_await channel.perform(std::move(create));
  const Json::Reader answer(Json::parse(body), QString());
  // The created event sits under "event", which is required; a failure inside it has a path that
  // starts there.
  co_return answer.decode(QStringLiteral("event"), [&](const QJsonValue& v, const QString& p) {
    return GoogleCalendarMeetEvent::decode(v, p, integrationDates(channel));
  });
}

// The ids are taken by value, so a caller's temporaries may go while the task is suspended.
QCoro::Task<> KelvaraGoogleCalendarBackendClient::respond(QString calendarId, QString eventId,
                                                          InviteRSVP response) {
  BackendChannel& channel = family_.channel();
  const QJsonObject body{{QStringLiteral("response"), toString(response)}};
  BackendRequest answer{"PATCH", eventPath(calendarId, eventId), {}, body, BackendTimeout::sync};
  // The answer's body is dropped: returning without an exception is the whole result.
  co_await channel.perform(std::move(answer));
}

QCoro::Task<> KelvaraGoogleCalendarBackendClient::updateEventTime(QString calendarId, QString eventId,
                                                                  QDateTime start, QDateTime end,
                                                                  QTimeZone timeZone) {
  BackendChannel& channel = family_.channel();
  // The zone's id, such as Europe/Paris, goes along with both times as a member of its own.
  const QJsonObject body{{QStringLiteral("start"), GoogleDateFormat::string(start)},
                         {QStringLiteral("end"), GoogleDateFormat::string(end)},
                         {QStringLiteral("timeZone"), QString::fromUtf8(timeZone.id())}};
  // Same method and path as respond; only the members of the body tell a move from a reply.
  BackendRequest move{"PATCH", eventPath(calendarId, eventId), {}, body, BackendTimeout::sync};
  co_await channel.perform(std::move(move));
}
