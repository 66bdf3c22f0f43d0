#pragma once
// How the answers service answers an invitation received on a Google
// calendar: through the backend's Google Calendar client, or a stand-in.

#include <QCoroTask>
#include <QString>

#include "rules/calendar/invite_rsvp.h"

class GoogleCalendarRSVPResponding {
 public:
  virtual ~GoogleCalendarRSVPResponding() = default;

  // Completes once the backend took the answer; throws what the backend
  // client throws.
  virtual QCoro::Task<> respond(QString calendarId, QString eventId, InviteRSVP response) = 0;
};
