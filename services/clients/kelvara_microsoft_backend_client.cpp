/*
 * Moves one calendar event by sending its new start and end as a PATCH through the channel that
 * the family client holds; the body of the answer is ignored.
 */
#include "services/clients/kelvara_microsoft_backend_client.h"

#include <QJsonObject>

#include "rules/core/calendar_time.h"

namespace {

// Converts to UTC as well as formatting: 09:30:00.250 at +01:00 comes out as 08:30:00Z.
QString wholeSecondsUtc(const QDateTime& instant) {
  return CalendarTime::formatIso8601(instant, QTimeZone::utc());
}

}  // namespace

QCoro::Task<> KelvaraMicrosoftBackendClient::updateEventTime(QString eventId, QDateTime start,
                                                             QDateTime end) {
  BackendChannel& channel = family_.channel();
  const QJsonObject body{{QStringLiteral("startsAt"), wholeSecondsUtc(start)},
                         {QStringLiteral("endsAt"), wholeSecondsUtc(end)}};
  BackendRequest move{"PATCH",
                      BackendPath(u"api/microsoft/calendar/events").identifier(eventId),
                      {},
                      body,
                      BackendTimeout::pipeline};
  co_await channel.perform(std::move(move));
}
