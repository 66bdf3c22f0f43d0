#pragma once
// The user's Google calendars and events as the backend last read them: the
// answer of a Google Calendar sync, in the backend's order. The events carry
// what answering an invitation needs.

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/calendar/google_calendar_remote_event.h"
#include "services/clients/google_calendar_connection_status.h"

struct GoogleCalendarRemoteCalendar {
  QString id;
  QString name;
  std::optional<bool> primary;
  std::optional<QString> accessRole;

  bool operator==(const GoogleCalendarRemoteCalendar&) const = default;
  static GoogleCalendarRemoteCalendar decode(const QJsonValue& value, const QString& path);
};

// Every member is required: a sync answer without a linked account fails.
struct GoogleCalendarCache {
  GoogleCalendarConnection connection;
  QList<GoogleCalendarRemoteCalendar> calendars;
  QList<GoogleCalendarRemoteEvent> events;
  QDateTime syncedAt;

  bool operator==(const GoogleCalendarCache&) const = default;
  static GoogleCalendarCache decode(const QJsonValue& value, const QString& path,
                                    const BackendDateReader& dates);
};
