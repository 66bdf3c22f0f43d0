#pragma once
// A Google Calendar event with a Google Meet link, created through the
// backend: what the caller asks for, and what the backend made.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "rules/calendar/backend_date_reader.h"

struct GoogleCalendarMeetEventRequest {
  std::optional<QString> calendarId;  // absent: the backend chooses
  QString title;
  QString start;  // GoogleDateFormat::string: UTC with milliseconds
  QString end;
  std::optional<QString> timeZone;  // an IANA identifier
  std::optional<QString> location;
  std::optional<QString> notes;
  QStringList attendees;  // always written, also when empty

  bool operator==(const GoogleCalendarMeetEventRequest&) const = default;
};
// Absent members are left out, never written as null.
QJsonValue toJson(const GoogleCalendarMeetEventRequest& request);

struct GoogleCalendarMeetEvent {
  QString id;
  QString calendarId;
  QString title;
  std::optional<QDateTime> start;
  std::optional<QDateTime> end;
  // Kept as sent; screens open them only through the URL opener.
  std::optional<QUrl> htmlLink;
  std::optional<QUrl> meetLink;

  bool operator==(const GoogleCalendarMeetEvent&) const = default;

  // Strict; a link that is not a URL fails the answer.
  static GoogleCalendarMeetEvent decode(const QJsonValue& value, const QString& path,
                                        const BackendDateReader& dates);
};
