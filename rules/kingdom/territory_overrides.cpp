#include "rules/kingdom/territory_overrides.h"

#include <algorithm>

#include "rules/core/text.h"

namespace {

using Scope = TerritoryOverride::Scope;

std::optional<TerritoryOverride> firstOf(const QList<TerritoryOverride>& overrides, Scope::Type type,
                                         const QString& id) {
  const auto found = std::find_if(overrides.cbegin(), overrides.cend(), [&](const TerritoryOverride& o) {
    return o.scope.type == type && Text::canonicallyEqual(o.scope.value, id);
  });
  if (found == overrides.cend()) return std::nullopt;
  return *found;
}

}  // namespace

std::optional<TerritoryOverride> TerritoryOverrides::resolve(const QString& questID,
                                                             const std::optional<QString>& calendarID) const {
  if (auto byQuest = firstOf(overrides, Scope::Type::quest, questID)) return byQuest;
  if (calendarID) return firstOf(overrides, Scope::Type::calendar, *calendarID);
  return std::nullopt;
}

void TerritoryOverrides::set(const QString& realm, const Scope& scope) {
  remove(scope);
  overrides.append({scope, realm});
}

bool TerritoryOverrides::remove(const Scope& scope) {
  return overrides.removeIf([&](const TerritoryOverride& o) { return o.scope == scope; }) > 0;
}

bool TerritoryOverrides::clearResolved(const QString& questID, const std::optional<QString>& calendarID) {
  const auto applying = resolve(questID, calendarID);
  return applying && remove(applying->scope);
}

QJsonValue toJson(const TerritoryOverrides& territoryOverrides) {
  const auto entry = [](const TerritoryOverride& o) { return toJson(o); };
  return Json::Writer().setList(QStringLiteral("overrides"), territoryOverrides.overrides, entry).object();
}

template <>
TerritoryOverrides fromJson<TerritoryOverrides>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  TerritoryOverrides decoded;
  if (r.has(QStringLiteral("overrides")))
    decoded.overrides = r.listOf<TerritoryOverride>(QStringLiteral("overrides"));
  return decoded;
}
