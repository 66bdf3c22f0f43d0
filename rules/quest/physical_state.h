#pragma once
// The night's sleep and the day's steps, as reported, handed to the rules
// that apply a day recap to the character.

#include <QJsonValue>
#include <optional>

#include "rules/core/json.h"

struct PhysicalState {
  std::optional<double> sleepHours;
  std::optional<qint64> steps;

  bool operator==(const PhysicalState&) const = default;
};

// A non-finite sleepHours makes encoding throw EncodingError rather than write null.
QJsonValue toJson(const PhysicalState& state);
template <>
PhysicalState fromJson<PhysicalState>(const QJsonValue& value, const QString& path);
