#pragma once
// How the quest store moves an event of the user's Google calendar: through
// the backend's Google Calendar client, or a stand-in in tests.

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

class GoogleCalendarTimeUpdating {
 public:
  virtual ~GoogleCalendarTimeUpdating() = default;

  // Completes once the backend took the new times; throws what the backend
  // client throws.
  virtual QCoro::Task<> updateEventTime(QString calendarId, QString eventId, QDateTime start, QDateTime end,
                                        QTimeZone timeZone) = 0;
};
