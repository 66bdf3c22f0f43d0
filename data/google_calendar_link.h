#pragma once
// What the rest of the app reads of the Google Calendar link made through the
// backend: whether it is connected, the events of its last sync, whether a
// Google Meet event may be created, and a sync on demand. The Google Calendar
// store answers it; until the application hands one in, NoGoogleCalendarLink
// stands in (not connected, no events, no Meet, a sync that returns at once).

#include <QCoroTask>
#include <QList>

#include "rules/calendar/google_calendar_remote_event.h"

class GoogleCalendarLink {
 public:
  virtual ~GoogleCalendarLink() = default;

  virtual bool isConnected() const = 0;
  // In the backend's order; empty before the first sync.
  virtual QList<GoogleCalendarRemoteEvent> events() const = 0;
  virtual bool canCreateGoogleMeet() const = 0;
  // Never throws: the store reports in its own status line.
  virtual QCoro::Task<> syncNow() = 0;
};

class NoGoogleCalendarLink final : public GoogleCalendarLink {
 public:
  bool isConnected() const override { return false; }
  QList<GoogleCalendarRemoteEvent> events() const override { return {}; }
  bool canCreateGoogleMeet() const override { return false; }
  QCoro::Task<> syncNow() override { co_return; }
};
