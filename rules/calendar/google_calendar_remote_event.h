#pragma once
// One event of the user's Google calendars as the backend's last sync read
// it: what answering an invitation needs.

#include <QJsonValue>
#include <QString>
#include <optional>

struct GoogleCalendarRemoteEvent {
  QString id;
  std::optional<QString> calendarId;
  std::optional<QString> iCalUID;
  // As the backend wrote it (a date-time, or a bare day for an all-day
  // event); readers parse it with GoogleDateFormat::parse when they need to.
  std::optional<QString> start;
  std::optional<QString> myResponseStatus;  // "needsAction" while unanswered

  bool operator==(const GoogleCalendarRemoteEvent&) const = default;
  static GoogleCalendarRemoteEvent decode(const QJsonValue& value, const QString& path);
};
