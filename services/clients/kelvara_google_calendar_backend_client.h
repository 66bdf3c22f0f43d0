#pragma once
// Google Calendar on the maker's backend, which holds the Google account and
// talks to Google; this client never does. The provider-connection family,
// the sync of the user's calendars and events, and the event writes the
// quest store and the answers service reach through their interfaces.
//
// Event paths are api/google-calendar/events/<calendarId>/<eventId>, each
// identifier one segment; an empty one fails before anything is sent. The
// writes send a JSON body; the moves and answers share the path, so the
// backend tells them apart by the body's members alone.

#include <QTimeZone>

#include "data/google_calendar_meet_creating.h"
#include "data/google_calendar_rsvp_responding.h"
#include "data/google_calendar_time_updating.h"
#include "services/clients/google_calendar_cache.h"
#include "services/clients/provider_connection_client.h"

class KelvaraGoogleCalendarBackendClient : public GoogleCalendarTimeUpdating,
                                           public GoogleCalendarRSVPResponding,
                                           public GoogleCalendarMeetCreating {
 public:
  explicit KelvaraGoogleCalendarBackendClient(BackendChannel& channel)
      : family_(channel, QStringLiteral("google-calendar")) {}

  QCoro::Task<QUrl> beginOAuth() const { return family_.beginOAuth(); }
  QCoro::Task<GoogleCalendarConnectionStatus> connectionStatus() const {
    return family_.connectionStatus<GoogleCalendarConnectionStatus>();
  }
  QCoro::Task<> disconnect() const { return family_.disconnect(); }

  // POST api/google-calendar/sync, no body, 30 s: the whole answer, nothing
  // merged with earlier ones.
  QCoro::Task<GoogleCalendarCache> sync() const;

  // POST api/google-calendar/events with the request, 30 s: the answer's
  // "event". The backend may have created the event even when its answer
  // then fails to decode; nothing is undone.
  QCoro::Task<GoogleCalendarMeetEvent> createMeetEvent(GoogleCalendarMeetEventRequest request) override;
  // PATCH with exactly {"response": "<answer>"}, 30 s; the answer's body is
  // not read.
  QCoro::Task<> respond(QString calendarId, QString eventId, InviteRSVP response) override;
  // PATCH with {"start", "end"} in UTC with milliseconds and the zone's IANA
  // identifier as "timeZone", 30 s; the answer's body is not read.
  QCoro::Task<> updateEventTime(QString calendarId, QString eventId, QDateTime start, QDateTime end,
                                QTimeZone timeZone) override;

 private:
  ProviderConnectionClient family_;
};
