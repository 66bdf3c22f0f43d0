#pragma once
// Where a calendar item of the integration pipeline lives in its calendar.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct IntegrationCalendarEvent {
  QString calendarId;
  QString eventId;
  std::optional<QString> iCalUID;
  std::optional<QString> myResponseStatus;  // "needsAction", "tentative", or another value of the service
  std::optional<QString> recurringEventId;
  // The occurrence's start before it was moved, as text: read where it is used.
  std::optional<QString> originalStartTime;

  bool operator==(const IntegrationCalendarEvent&) const = default;
};

QJsonValue toJson(const IntegrationCalendarEvent& event);
template <>
IntegrationCalendarEvent fromJson<IntegrationCalendarEvent>(const QJsonValue& value, const QString& path);
