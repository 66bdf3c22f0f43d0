#pragma once
// Optional facts about a calendar event, offered to callers of the rules.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct EventContext {
  std::optional<QString> location;
  std::optional<bool> recurring;
  std::optional<qint64> attendees;
  std::optional<double> intensity;

  bool operator==(const EventContext&) const = default;
};

QJsonValue toJson(const EventContext& context);
template <>
EventContext fromJson<EventContext>(const QJsonValue& value, const QString& path);
