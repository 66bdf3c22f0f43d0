#pragma once
// One event of the user's Google calendar, as the backend addresses it.

#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "rules/core/json.h"

struct GoogleCalendarEventTarget {
  QString calendarId;
  QString eventId;

  bool operator==(const GoogleCalendarEventTarget&) const = default;

  // From a notification's payload: "googleCalendarId" and "googleEventId"
  // must both be non-empty texts.
  static std::optional<GoogleCalendarEventTarget> fromNotificationUserInfo(
      const std::optional<QVariantMap>& info);
};

QJsonValue toJson(const GoogleCalendarEventTarget& target);
template <>
GoogleCalendarEventTarget fromJson<GoogleCalendarEventTarget>(const QJsonValue& value, const QString& path);
