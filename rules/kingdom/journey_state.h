#pragma once
// What the journey remembers of one day: the player's choice of main quest,
// the recommendation, and how many refreshes in a row the recommended
// candidate has been missing.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

namespace Journey {

struct State {
  QString dayKey;  // "" before the first day: it never equals a real day key
  std::optional<QString> chosenMainID;
  std::optional<QString> recommendedMainID;
  qint64 recommendedMissedRefreshes = 0;

  bool operator==(const State&) const = default;
};

}  // namespace Journey

// A missing count reads as 0.
QJsonValue toJson(const Journey::State& state);
template <>
Journey::State fromJson<Journey::State>(const QJsonValue& value, const QString& path);
