#pragma once
// How the quest store moves an event of the user's Outlook calendar: through
// the backend's Microsoft client, or a stand-in in tests.

#include <QCoroTask>
#include <QDateTime>
#include <QString>

class MicrosoftCalendarTimeUpdating {
 public:
  virtual ~MicrosoftCalendarTimeUpdating() = default;

  // Completes once the backend took the new times (sent in UTC, whole
  // seconds); throws what the backend client throws.
  virtual QCoro::Task<> updateEventTime(QString eventId, QDateTime start, QDateTime end) = 0;
};
