#pragma once
// How the quest store creates a Google Calendar event with a Google Meet
// link: through the backend's Google Calendar client, or a stand-in.

#include <QCoroTask>

#include "rules/calendar/google_calendar_meet_event.h"

class GoogleCalendarMeetCreating {
 public:
  virtual ~GoogleCalendarMeetCreating() = default;

  // The event the backend created; throws what the backend client throws
  // (a failure after the backend answered may leave the event created).
  virtual QCoro::Task<GoogleCalendarMeetEvent> createMeetEvent(GoogleCalendarMeetEventRequest request) = 0;
};
