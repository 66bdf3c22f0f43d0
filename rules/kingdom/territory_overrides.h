#pragma once
// The user's territory overrides, in the order they were set. A quest override
// wins over a calendar override wherever each stands in the list; each scope
// has at most one override after a set.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/core/json.h"
#include "rules/kingdom/territory_override.h"

struct TerritoryOverrides {
  QList<TerritoryOverride> overrides;

  // The first quest override for the quest, else (when a calendar is given) the
  // first calendar override for the calendar.
  std::optional<TerritoryOverride> resolve(const QString& questID,
                                           const std::optional<QString>& calendarID) const;

  // Replaces any override of the scope by a new one at the end of the list.
  void set(const QString& realm, const TerritoryOverride::Scope& scope);
  // Whether the list became shorter.
  bool remove(const TerritoryOverride::Scope& scope);
  // Hands the quest back to the automatic classification by removing the
  // override that applies to it, which may be its whole calendar's.
  bool clearResolved(const QString& questID, const std::optional<QString>& calendarID);

  bool operator==(const TerritoryOverrides&) const = default;
};

// "overrides" may be absent (no overrides); one malformed override fails the whole value.
QJsonValue toJson(const TerritoryOverrides& territoryOverrides);
template <>
TerritoryOverrides fromJson<TerritoryOverrides>(const QJsonValue& value, const QString& path);
